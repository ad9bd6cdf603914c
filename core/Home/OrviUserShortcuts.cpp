#include "core/Home/OrviUserShortcuts.hpp"

#include "core/Text/UserText.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace orvi {

QString OrviShortcutInputErrors::message(OrviShortcutInputError error)
{
    switch (error) {
    case OrviShortcutInputError::emptyName:
        return u"Dê um nome ao atalho."_s;
    case OrviShortcutInputError::emptyLink:
        return u"Cole um link."_s;
    case OrviShortcutInputError::invalidLink:
        return u"Link inválido: use um endereço http(s) com domínio."_s;
    }
    return {};
}

namespace OrviUserShortcuts {

namespace {
// Built-in ids are reserved: they are skipped by all, refused by isRemovable and dropped by
// decode.
bool isBuiltInID(const QString &id)
{
    for (const OrviShortcut &shortcut : OrviShortcuts::defaults())
        if (shortcut.id == id)
            return true;
    return false;
}

bool isWebScheme(const QString &scheme)
{
    const QString lower = scheme.toLower();
    return lower == u"http"_s || lower == u"https"_s;
}

// Whether the text starts with an RFC 3986 scheme and its ":". A "host:port" start ("localhost:8080",
// "exemplo.com:8080") is an address, not a scheme: a colon followed by digits alone, up to the path,
// query or fragment, without "//".
bool startsWithScheme(QStringView text)
{
    // No colon, or one at index 0, means no scheme.
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return false;
    const QStringView scheme = text.first(colon);
    // Restricted to ASCII, since QChar::isLetter alone accepts accented letters.
    if (!(scheme[0].isLetter() && scheme[0].unicode() < 128))
        return false;
    for (const QChar c : scheme)
        if (c.unicode() >= 128 || !(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    QStringView rest = text.sliced(colon + 1);
    if (rest.startsWith(u"//"_s))
        return true;
    // Only the part before the first path, query or fragment mark is checked. "localhost:8080/x"
    // leaves "8080", all digits, so it has no scheme, while "mailto:a@b" leaves "a@b" and counts
    // as a scheme.
    for (const QChar stop : {u'/', u'?', u'#'})
        if (const qsizetype at = rest.indexOf(stop); at >= 0)
            rest = rest.first(at);
    for (const QChar c : rest)
        if (!(c >= u'0' && c <= u'9'))
            return true;
    return false;
}

// The host as typed: between "://" (and any user part) and the port, path, query or fragment.
QStringView typedHost(QStringView text)
{
    QStringView rest = text.sliced(text.indexOf(u"://"_s) + 3);
    qsizetype end = rest.size();
    for (const QChar stop : {u'/', u'?', u'#'})
        if (const qsizetype at = rest.indexOf(stop); at >= 0)
            end = std::min(end, at);
    QStringView authority = rest.first(end);
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.sliced(at + 1);
    // Bracketed IPv6 hosts keep their colons; only unbracketed authorities lose the port.
    if (!authority.startsWith(u'['))
        if (const qsizetype colon = authority.indexOf(u':'); colon >= 0)
            authority = authority.first(colon);
    return authority;
}

QString trimmedUnicode(QStringView text)
{
    return text.trimmed().toString();
}
} // namespace

std::optional<QUrl> normalizedURL(QStringView text)
{
    QString link = trimmedUnicode(text);
    // An inner space rejects the link outright rather than being encoded.
    if (link.isEmpty() || link.contains(u' '))
        return std::nullopt;
    if (!startsWithScheme(link))
        link.prepend(u"https://"_s);
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url.scheme()))
        return std::nullopt;
    const QString host = url.host();
    if (host.isEmpty())
        return std::nullopt;
    // The address keeps a lower-case host; "localhost" counts only as typed.
    if (!host.contains(u'.') && typedHost(link) != u"localhost"_s)
        return std::nullopt;
    return url;
}

std::expected<OrviShortcut, OrviShortcutInputError> make(
    QStringView name, QStringView link, const QString &id)
{
    // The name is cut before the empty test, so a name of only spaces reports emptyName. The order
    // of the checks decides which single error the form shows.
    const QString title = UserText::leftCharacters(trimmedUnicode(name), maxNameLength);
    if (title.isEmpty())
        return std::unexpected(OrviShortcutInputError::emptyName);
    // An all-space link reports emptyLink before normalizedURL could call it invalid.
    if (trimmedUnicode(link).isEmpty())
        return std::unexpected(OrviShortcutInputError::emptyLink);
    const std::optional<QUrl> url = normalizedURL(link);
    if (!url)
        return std::unexpected(OrviShortcutInputError::invalidLink);
    return OrviShortcut {id, title, userIconSystemName, std::nullopt, *url};
}

QList<OrviShortcut> all(const QList<OrviShortcut> &user)
{
    // Starts from a copy of the built-ins, so the result is always the built-ins first, then user
    // links in their given order.
    QList<OrviShortcut> list = OrviShortcuts::defaults();
    for (const OrviShortcut &shortcut : user)
        if (!isBuiltInID(shortcut.id))
            list.append(shortcut);
    return list;
}

bool isRemovable(const OrviShortcut &shortcut)
{
    return !isBuiltInID(shortcut.id);
}

QList<OrviShortcut> removing(const QString &id, const QList<OrviShortcut> &list)
{
    // Drops every entry with that id; when none matches, the copy has the same content.
    QList<OrviShortcut> out;
    for (const OrviShortcut &shortcut : list)
        if (shortcut.id != id)
            out.append(shortcut);
    return out;
}

std::optional<QByteArray> encode(const QList<OrviShortcut> &list)
{
    QJsonArray array;
    for (const OrviShortcut &shortcut : list)
        array.append(shortcut.toJson());
    // This path always yields data, so save always overwrites the stored list.
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Decoded decode(const std::optional<QByteArray> &data)
{
    // Missing data and bytes that are not a JSON array, invalid JSON included, give no links and a
    // skipped count of 0.
    if (!data)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    if (!document.isArray())
        return {};
    Decoded decoded;
    QSet<QString> seen;
    for (const QJsonValue &element : document.array()) {
        const std::optional<OrviShortcut> shortcut = OrviShortcut::fromJson(element);
        // A url that is absent or not http(s) drops the element here even though fromJson accepts
        // it; the seen set makes the first of repeated ids win.
        if (!shortcut || isBuiltInID(shortcut->id) || !shortcut->url || !isWebScheme(shortcut->url->scheme())
            || seen.contains(shortcut->id)) {
            ++decoded.skipped;
            continue;
        }
        seen.insert(shortcut->id);
        decoded.shortcuts.append(*shortcut);
    }
    return decoded;
}

} // namespace OrviUserShortcuts

} // namespace orvi
