/*
 * Supplies the fixed title and detail texts of the About tab's empty state; both are static and
 * need no instance.
 */
#include "core/Modules/AboutModule.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString AboutModule::emptyStateTitle()
{
    return u"Orvi 0.1"_s;
}

QString AboutModule::emptyStateDetail()
{
    return u"Música, Slack, Agenda, Clipboard e Notas já existem (ainda não testados no seu computador; veja "
           u"docs/NAO-CONFIRMADO.md)."_s;
}

} // namespace orvi
