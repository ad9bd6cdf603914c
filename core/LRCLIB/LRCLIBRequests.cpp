/*
 * Builds the lyrics service's request URLs from a track query and pulls a readable message out of
 * an error body. Each maker trims its fields with TrackQuery::trimmed and hands key-value pairs to
 * address, which copies only scheme, host and port from the base and percent-encodes every value
 * itself. parseMessage tries a JSON "message" string first, then falls back to the body's leading
 * bytes as text.
 */
#include "core/LRCLIB/LRCLIBRequests.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUrlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::LRCLIBRequests {

namespace {

using Items = QList<std::pair<QString, QString>>;

QUrl address(const QUrl &base, const QString &path, const Items &items)
{
    QUrl url;
    url.setScheme(base.scheme());
    url.setHost(base.host());
    url.setPort(base.port());
    url.setPath(path);
    // Encoded here so that "+", "&", "=" and "#" in a title reach the service as themselves.
    QUrlQuery query;
    for (const auto &[key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    return url;
}

} // namespace

QUrl makeGetURL(const QUrl &base, const TrackQuery &query)
{
    Items items {{u"track_name"_s, TrackQuery::trimmed(query.title)},
        {u"artist_name"_s, TrackQuery::trimmed(query.artist)}};
    if (query.album) {
        const QString album = TrackQuery::trimmed(*query.album);
        if (!album.isEmpty())
            items.append({u"album_name"_s, album});
    }
    // Durations outside 1 to 3600 seconds are left out instead of being sent; 296.6 is sent as
    // "297".
    if (query.duration && *query.duration >= 1 && *query.duration <= 3600)
        items.append({u"duration"_s, QString::number(qint64(std::round(*query.duration)))});
    return address(base, u"/api/get"_s, items);
}

QUrl makeSearchURL(const QUrl &base, const TrackQuery &query)
{
    return address(base, u"/api/search"_s,
        {{u"track_name"_s, TrackQuery::trimmed(query.title)},
            {u"artist_name"_s, TrackQuery::trimmed(query.artist)}});
}

QUrl makeSearchTextURL(const QUrl &base, const TrackQuery &query)
{
    // Title and artist are joined by one space and then trimmed, so an empty artist leaves just
    // the title.
    return address(
        base, u"/api/search"_s, {{u"q"_s, TrackQuery::trimmed(query.title + u' ' + query.artist)}});
}

std::optional<QString> parseMessage(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonValue message = document.object().value("message"_L1);
        if (message.isString())
            return message.toString();
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString head = decoder(body.left(300));
    // Any invalid UTF-8 in the first 300 bytes gives no message at all rather than text with
    // replacement characters.
    if (decoder.hasError())
        return std::nullopt;
    const QString text = head.trimmed();
    // A body that is only white space also gives no message.
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace orvi::LRCLIBRequests
