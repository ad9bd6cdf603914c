#pragma once

// A second, simpler reader of the now-playing adapter's output: merges stream lines like the feed
// but answers with a snapshot and reports bad input as an error.

#include "core/MediaSources/JSONValue.hpp"
#include "core/NowPlaying/NowPlayingTrack.hpp"

#include <expected>

namespace orvi {

class NowPlayingAdapterDecoder {
public:
    enum class DecodeError { invalidJSON, unexpectedShape };

    // Merges ("diff": true, null removes) or replaces the state; an error leaves it unchanged.
    std::expected<NowPlayingSnapshot, DecodeError> apply(QByteArrayView streamLine, const QDateTime &now);
    // Only a non-empty "title" is required; "playing" defaults to not playing.
    static NowPlayingSnapshot snapshot(const JSONObject &payload, const QDateTime &now);
    // An object, or null for nothing; the output is not trimmed.
    static std::expected<NowPlayingSnapshot, DecodeError> decodeGet(
        QByteArrayView output, const QDateTime &now);

    const JSONObject &state() const { return m_state; }

private:
    JSONObject m_state;
};

} // namespace orvi
