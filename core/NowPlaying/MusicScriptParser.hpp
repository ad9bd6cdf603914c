#pragma once

// Decodes the reply of the player query script into a snapshot.

#include "core/NowPlaying/NowPlayingTrack.hpp"

namespace orvi::MusicScriptParser {

inline constexpr QChar separator = QChar(0x1F);

// The reply split at U+001F: state, title, artist, album, duration (milliseconds when
// `durationIsMilliseconds`, else seconds), position, track id, artwork address. Fewer than six
// fields, a state other than playing/paused or an empty title give nothing. Numbers may use a
// decimal comma; only finite values count, clamped to the sane range of outside numbers.
NowPlayingSnapshot parse(
    const QString &reply, const QString &bundleID, bool durationIsMilliseconds, const QDateTime &now);

} // namespace orvi::MusicScriptParser
