/*
 * Reads Spotify track ids and asks the oEmbed endpoint for a track's thumbnail. normalize()
 * accepts a URI, a web link on the Spotify host or a bare id, and returns only what isValidID()
 * accepts. requestURL() checks that rule again, which is what lets the id go into the query
 * unescaped. parseThumbnail() sorts an answer into malformed, missing, found, or blocked by the
 * URL policy.
 */
#include "core/Artwork/SpotifyOEmbed.hpp"

#include "core/Artwork/ArtworkURLPolicy.hpp"
#include "core/Text/UserText.hpp"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace orvi {

bool SpotifyTrackID::isValidID(const QString &id)
{
    // Length is counted in UTF-16 units, which equals characters here because the loop below
    // admits ASCII only.
    if (id.size() < 10 || id.size() > 32)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        // Only ASCII ranges are tested, so accented or full-width letters fail.
        const bool ascii = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (!ascii)
            return false;
    }
    return true;
}

std::optional<QString> SpotifyTrackID::normalize(const std::optional<QString> &raw)
{
    if (!raw)
        return std::nullopt;
    const QString trimmed = raw->trimmed();
    if (trimmed.isEmpty() || UserText::characterCount(trimmed) > maxInputLength)
        return std::nullopt;
    const QString lower = trimmed.toLower();
    // The prefix and "track" are compared without case, but the split uses the original text, so
    // the id keeps its case. "spotify:track:abc:x" has four pieces and fails.
    if (lower.startsWith(u"spotify:"_s)) {
        const QStringList pieces = trimmed.split(u':', Qt::KeepEmptyParts);
        if (pieces.size() != 3 || pieces.at(1).toLower() != u"track"_s || !isValidID(pieces.at(2)))
            return std::nullopt;
        return pieces.at(2);
    }
    // Plain http is accepted too. The host must equal the Spotify web host exactly once
    // lower-cased, so any subdomain fails.
    if (lower.startsWith(u"http://"_s) || lower.startsWith(u"https://"_s)) {
        const QUrl url(trimmed, QUrl::StrictMode);
        if (!url.isValid() || url.host().toLower() != SpotifyOEmbed::host)
            return std::nullopt;
        const QStringList components = url.path().split(u'/', Qt::SkipEmptyParts);
        // The first "track" segment wins and the id is the segment after it, so
        // "/intl-pt/track/<id>" works; a query or fragment is not part of the path.
        const qsizetype at = components.indexOf(u"track"_s);
        if (at < 0 || at + 1 >= components.size() || !isValidID(components.at(at + 1)))
            return std::nullopt;
        return components.at(at + 1);
    }
    // Any other text must itself be a valid id.
    return isValidID(trimmed) ? std::optional(trimmed) : std::nullopt;
}

std::optional<QUrl> SpotifyOEmbed::requestURL(const QString &trackID)
{
    if (!SpotifyTrackID::isValidID(trackID))
        return std::nullopt;
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(host);
    url.setPath(u"/oembed"_s);
    // Only ASCII letters and digits follow the prefix, so nothing in it needs escaping.
    url.setQuery(u"url=spotify:track:"_s + trackID);
    return url;
}

ArtworkParseOutcome SpotifyOEmbed::parseThumbnail(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ArtworkParseOutcome::malformed();
    const QJsonValue value = document.object().value(u"thumbnail_url"_s);
    // A missing key, a non-string value and blank text all count as missing.
    if (!value.isString() || value.toString().trimmed().isEmpty())
        return ArtworkParseOutcome::missing();
    const QString text = value.toString();
    if (const auto url = ArtworkURLPolicy::validate(text))
        return ArtworkParseOutcome::found(*url);
    return ArtworkParseOutcome::blocked(ArtworkURLPolicy::hostForDiagnostics(text));
}

} // namespace orvi
