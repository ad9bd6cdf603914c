#include "core/Pasteboard/OfferedTypes.hpp"

using namespace Qt::StringLiterals;

namespace orvi::OfferedTypes {

namespace {
const QString plainText = u"text/plain"_s;
const QStringList utf8Names {u"text/plain;charset=utf-8"_s, u"UTF8_STRING"_s, plainText};
const QStringList textNames {
    u"text/plain;charset=utf-8"_s, u"UTF8_STRING"_s, plainText, u"TEXT"_s, u"STRING"_s};
} // namespace

QStringList types(const QStringList &offered)
{
    QStringList types;
    for (const QString &type : offered) {
        const QString &name = textNames.contains(type) ? plainText : type;
        if (!name.isEmpty() && !types.contains(name))
            types.append(name);
    }
    return types;
}

std::optional<QString> utf8TextType(const QStringList &offered)
{
    for (const QString &name : utf8Names)
        if (offered.contains(name))
            return name;
    return std::nullopt;
}

} // namespace orvi::OfferedTypes
