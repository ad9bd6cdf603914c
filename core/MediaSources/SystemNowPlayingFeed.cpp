/*
 * Keeps one running Now Playing state built from the adapter's stream lines and turns it, or a
 * one-shot get output, into an event. ingest decodes a line, replaces or merges its payload into
 * m_state through keptMember, and hands the merged object to eventFrom. eventFromObject and
 * parseGet call the same eventFrom, but with no cover cache. Cover bytes are decoded once and kept
 * in m_artwork until a line replaces the state or touches the cover key.
 */
#include "core/MediaSources/SystemNowPlayingFeed.hpp"

#include "core/MediaSources/AdapterPayload.hpp"
#include "core/Text/OutsideText.hpp"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The only string member kept whole, and the key whose presence in a diff invalidates the cover
// cache.
const QString coverBytesKey = u"artworkData"_s;

// A player's text, cut as the adapter cuts it: the feed never keeps more, whoever wrote the line.
std::optional<QString> playerText(const JSONObject &payload, const QString &key)
{
    const auto value = AdapterPayload::text(payload, key);
    // A missing key and a text at or under the limit pass through unchanged; only a longer text is
    // cut.
    if (!value || value->size() <= OutsideText::maxCharacters)
        return value;
    return OutsideText::bounded(*value);
}

// What the merged state keeps of a member: texts cut, an address too long to be one dropped (a cut
// address would be another one), the cover's bytes whole (the runner bounds the line).
QJsonValue keptMember(const QString &key, const QJsonValue &value)
{
    // Numbers, flags, objects, nulls and the cover bytes pass untouched. A null still reaches
    // ingest, which removes its key.
    if (!value.isString() || key == coverBytesKey)
        return value;
    const QString string = value.toString();
    if (string.size() <= OutsideText::maxCharacters)
        return value;
    // Turning a too-long address into null makes ingest remove any earlier address instead of
    // keeping a stale one.
    if (key == SystemNowPlayingFeed::artworkURLKey)
        return QJsonValue::Null;
    return OutsideText::bounded(string);
}

// Only an absolute https address with a host is taken; anything else is no address at all.
std::optional<QString> httpsAddress(const JSONObject &payload)
{
    const auto address = AdapterPayload::text(payload, SystemNowPlayingFeed::artworkURLKey);
    if (!address || address->size() > OutsideText::maxCharacters)
        return std::nullopt;
    // StrictMode rejects malformed addresses instead of repairing them. The original text is
    // returned, not the parsed form.
    const QUrl url(*address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty())
        return std::nullopt;
    return *address;
}

} // namespace

const QStringList SystemNowPlayingFeed::documentedKeys {u"bundleIdentifier"_s,
    u"parentApplicationBundleIdentifier"_s, u"playing"_s, u"title"_s, u"artist"_s, u"album"_s, u"duration"_s,
    u"elapsedTime"_s, u"timestamp"_s, u"artworkMimeType"_s, u"artworkData"_s, u"playbackRate"_s,
    u"uniqueIdentifier"_s};

QString SystemNowPlayingState::appBundleID() const
{
    return parentBundleID && !parentBundleID->isEmpty() ? *parentBundleID : bundleID;
}

NowPlayingTrack SystemNowPlayingState::track() const
{
    return NowPlayingTrack {.title = title,
        .artist = artist,
        .album = album,
        .duration = duration && *duration > 0 ? duration : std::nullopt,
        .isPlaying = isPlaying,
        .elapsedAtReference = elapsedAtReference,
        .referenceDate = referenceDate,
        .playbackRate = playbackRate,
        .sourceBundleID = appBundleID(),
        .artworkData = artworkData,
        .trackID = uniqueID,
        .artworkURL = artworkURL};
}

SystemNowPlayingEvent SystemNowPlayingFeed::ingest(QByteArrayView streamLine, const QDateTime &now)
{
    // Every line counts, valid or not. An invalid line also counts in m_invalidLineCount and
    // returns before m_state or the cover cache is touched.
    ++m_lineCount;
    const auto value = JSONValue::decode(streamLine);
    if (!value) {
        ++m_invalidLineCount;
        return SystemNowPlayingEvent::invalid(notJSONReason);
    }
    const QJsonValue &json = value->json();
    // A top level that is not an object, or an object without an object "payload", is rejected the
    // same way.
    const QJsonValue payloadValue = json.isObject() ? json.toObject().value(u"payload"_s) : QJsonValue();
    if (!payloadValue.isObject()) {
        ++m_invalidLineCount;
        return SystemNowPlayingEvent::invalid(noPayloadReason);
    }
    const JSONObject payload = payloadValue.toObject();
    const QJsonValue diff = json.toObject().value(u"diff"_s);
    // Only a JSON true marks a diff. "diff": "true" or "diff": 1 means a full replacement.
    const bool isDiff = diff.isBool() && diff.toBool();
    // A full payload starts from empty, so any key it lacks disappears from the state.
    if (!isDiff)
        m_state = JSONObject();
    // The cover cache is invalidated before merging on a full line, or on a diff that sets or
    // nulls the cover key. Every other diff reuses the decoded bytes.
    if (!isDiff || payload.contains(coverBytesKey))
        m_artwork.valid = false;
    for (auto it = payload.constBegin(); it != payload.constEnd(); ++it) {
        const QJsonValue value = keptMember(it.key(), it.value());
        // A null member, including a too-long address turned null, removes its key. In a full
        // payload this just leaves the key out.
        if (value.isNull())
            m_state.remove(it.key());
        else
            m_state.insert(it.key(), value);
    }
    return eventFrom(m_state, now, &m_artwork);
}

SystemNowPlayingEvent SystemNowPlayingFeed::ingestText(const QString &streamLine, const QDateTime &now)
{
    // The UTF-8 bytes are a temporary that lives until the end of this full expression, which
    // covers the whole ingest call.
    return ingest(QByteArrayView(streamLine.toUtf8()), now);
}

// Restores a default feed: an empty state, an invalid cover cache, and both counters back at zero.
void SystemNowPlayingFeed::reset()
{
    *this = SystemNowPlayingFeed();
}

SystemNowPlayingEvent SystemNowPlayingFeed::eventFromObject(const JSONObject &payload, const QDateTime &now)
{
    // With no cache, the cover is decoded from the payload on every call.
    return eventFrom(payload, now, nullptr);
}

SystemNowPlayingEvent SystemNowPlayingFeed::eventFrom(
    const JSONObject &payload, const QDateTime &now, ArtworkCache *cache)
{
    const auto bundleID = playerText(payload, u"bundleIdentifier"_s);
    const auto title = playerText(payload, u"title"_s);
    const QJsonValue playing = payload.value(u"playing"_s);
    // Without a non-empty bundle id and title and a JSON flag in "playing", the event is cleared.
    // "playing": "true" also clears. The cache is left as it was.
    if (!bundleID || bundleID->isEmpty() || !title || title->isEmpty() || !playing.isBool())
        return SystemNowPlayingEvent::cleared();
    std::optional<QByteArray> artwork;
    // A valid cache supplies its bytes, possibly none, without decoding. Otherwise the cover is
    // decoded, empty bytes count as no cover, and the result is stored even when absent, so later
    // diffs skip decoding.
    if (cache && cache->valid) {
        artwork = cache->bytes;
    } else {
        artwork = AdapterPayload::artwork(payload);
        if (artwork && artwork->isEmpty())
            artwork.reset();
        if (cache)
            *cache = ArtworkCache {true, artwork};
    }
    return SystemNowPlayingEvent::of(SystemNowPlayingState {
        .bundleID = *bundleID,
        .parentBundleID = playerText(payload, u"parentApplicationBundleIdentifier"_s),
        .title = *title,
        .artist = playerText(payload, u"artist"_s).value_or(QString()),
        .album = playerText(payload, u"album"_s),
        .isPlaying = playing.toBool(),
        .duration = AdapterPayload::duration(payload),
        .elapsedAtReference = AdapterPayload::elapsed(payload),
        .referenceDate = AdapterPayload::referenceDate(payload, now),
        .playbackRate = AdapterPayload::playbackRate(payload),
        .artworkData = artwork,
        .artworkMimeType = playerText(payload, u"artworkMimeType"_s),
        .uniqueID = playerText(payload, u"uniqueIdentifier"_s),
        .artworkURL = httpsAddress(payload),
    });
}

SystemNowPlayingEvent SystemNowPlayingFeed::parseGet(QByteArrayView output, const QDateTime &now)
{
    // Surrounding whitespace, such as a trailing newline, is trimmed before decoding.
    const QString text = QString::fromUtf8(output).trimmed();
    const auto value = JSONValue::decode(text.toUtf8());
    if (!value)
        return SystemNowPlayingEvent::invalid(getNotJSONReason);
    // An object is read like a stream payload and JSON null means nothing is playing. Any other
    // JSON, such as an array, number or string, is unexpected.
    switch (value->kind()) {
    case JSONValue::Kind::object:
        return eventFromObject(value->json().toObject(), now);
    case JSONValue::Kind::null:
        return SystemNowPlayingEvent::cleared();
    default:
        return SystemNowPlayingEvent::invalid(getUnexpectedReason);
    }
}

} // namespace orvi
