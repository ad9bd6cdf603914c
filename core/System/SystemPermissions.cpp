/*
 * Turns an automation status code into a Portuguese label that keeps the number in parentheses;
 * any code without a label of its own reads "código" followed by the number.
 */
#include "core/System/SystemPermissions.hpp"

using namespace Qt::StringLiterals;

namespace orvi::SystemPermissions {

QString describe(qint32 automationStatus)
{
    switch (automationStatus) {
    case 0:
        return u"permitido (0)"_s;
    case -1743:
        return u"NEGADO pelo usuário (-1743)"_s;
    case -1744:
        return u"ainda não perguntado (-1744)"_s;
    case -600:
        return u"app de destino não está rodando (-600)"_s;
    default:
        return u"código "_s + QString::number(automationStatus);
    }
}

} // namespace orvi::SystemPermissions
