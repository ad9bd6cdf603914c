/*
 * Folds the clipboard owner's offered text types into one text/plain entry, picks the UTF-8 name
 * to receive text through, and expands text/plain into the UTF-8 names Orvi offers for what it
 * wrote. writtenType then maps a request for any of those names back to the text/plain it was
 * written as.
 */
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
        // Example: ["UTF8_STRING", "text/html", "STRING"] gives ["text/plain", "text/html"].
        const QString &name = textNames.contains(type) ? plainText : type;
        if (!name.isEmpty() && !types.contains(name))
            types.append(name);
    }
    return types;
}

std::optional<QString> utf8TextType(const QStringList &offered)
{
    // Preference follows utf8Names, not the owner's order; TEXT and STRING are never chosen.
    for (const QString &name : utf8Names)
        if (offered.contains(name))
            return name;
    return std::nullopt;
}

QStringList offer(const QStringList &written)
{
    QStringList offered;
    for (const QString &type : written) {
        // Example: ["text/plain", "image/png"] offers the three UTF-8 names, then image/png.
        const QStringList names = type == plainText ? utf8Names : QStringList {type};
        for (const QString &name : names)
            if (!name.isEmpty() && !offered.contains(name))
                offered.append(name);
    }
    return offered;
}

std::optional<QString> writtenType(const QStringList &written, const QString &asked)
{
    if (written.contains(asked))
        return asked;
    // Serves a request for a UTF-8 alias from the text/plain that was written.
    if (utf8Names.contains(asked) && written.contains(plainText))
        return plainText;
    return std::nullopt;
}

} // namespace orvi::OfferedTypes
