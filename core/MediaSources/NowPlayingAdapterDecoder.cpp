/*
 * Turns the adapter's stream lines and one-shot get output into now-playing snapshots. Stream
 * lines update a kept member map, merged or replaced, and each snapshot is built from the whole
 * map. A diff line carrying only the position therefore still yields the full track. The get path
 * builds straight from its own object and leaves that map alone.
 */
#include "core/MediaSources/NowPlayingAdapterDecoder.hpp"

#include "core/MediaSources/AdapterPayload.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::expected<NowPlayingSnapshot, NowPlayingAdapterDecoder::DecodeError> NowPlayingAdapterDecoder::apply(
    QByteArrayView streamLine, const QDateTime &now)
{
    const auto value = JSONValue::decode(streamLine);
    if (!value)
        return std::unexpected(DecodeError::invalidJSON);
    const std::optional<JSONValue> payload = (*value)[u"payload"_s];
    if (!payload || payload->kind() != JSONValue::Kind::object)
        return std::unexpected(DecodeError::unexpectedShape);
    const std::optional<JSONValue> diff = (*value)[u"diff"_s];
    // Anything but a boolean true starts from an empty state, so the payload replaces it. That
    // includes a missing "diff", "diff": 1 and "diff": "true".
    if (!(diff && diff->boolValue() == true))
        m_state = JSONObject();
    const JSONObject members = payload->json().toObject();
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        // A null member deletes the key, so a diff with "album": null drops a previously known
        // album.
        if (it.value().isNull())
            m_state.remove(it.key());
        else
            m_state.insert(it.key(), it.value());
    }
    return snapshot(m_state, now);
}

NowPlayingSnapshot NowPlayingAdapterDecoder::snapshot(const JSONObject &payload, const QDateTime &now)
{
    const auto title = AdapterPayload::text(payload, u"title"_s);
    // Without a non-empty text title the rest of the state is ignored and nothing is reported.
    if (!title || title->isEmpty())
        return NowPlayingSnapshot::nothing();
    // Only a boolean true means playing; 1 or "true" count as not playing.
    const QJsonValue playing = payload.value(u"playing"_s);
    return NowPlayingSnapshot::of(NowPlayingTrack {.title = *title,
        .artist = AdapterPayload::text(payload, u"artist"_s).value_or(QString()),
        .album = AdapterPayload::text(payload, u"album"_s),
        .duration = AdapterPayload::duration(payload),
        .isPlaying = playing.isBool() && playing.toBool(),
        .elapsedAtReference = AdapterPayload::elapsed(payload),
        .referenceDate = AdapterPayload::referenceDate(payload, now),
        .playbackRate = AdapterPayload::playbackRate(payload),
        .sourceBundleID = AdapterPayload::text(payload, u"bundleIdentifier"_s),
        .artworkData = AdapterPayload::artwork(payload),
        .trackID = AdapterPayload::text(payload, u"uniqueIdentifier"_s),
        .artworkURL = std::nullopt});
}

std::expected<NowPlayingSnapshot, NowPlayingAdapterDecoder::DecodeError> NowPlayingAdapterDecoder::decodeGet(
    QByteArrayView output, const QDateTime &now)
{
    const auto value = JSONValue::decode(output);
    if (!value)
        return std::unexpected(DecodeError::invalidJSON);
    if (value->kind() == JSONValue::Kind::object)
        return snapshot(value->json().toObject(), now);
    // Null means no player. Any other scalar or an array is a shape error.
    if (value->kind() == JSONValue::Kind::null)
        return NowPlayingSnapshot::nothing();
    return std::unexpected(DecodeError::unexpectedShape);
}

} // namespace orvi
