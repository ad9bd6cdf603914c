#pragma once

// The three lyric lines the Music tab shows at a moment: the one before, the one being sung and the
// one after, at the track's position shifted by the user's sync offset.

#include "core/LRC/LRCParser.hpp"
#include "core/NowPlaying/NowPlayingTrack.hpp"

#include <QDateTime>
#include <QString>
#include <optional>

namespace orvi {

struct MusicLyricLines {
    QString previous;
    QString current;
    QString next;

    friend bool operator==(const MusicLyricLines &, const MusicLyricLines &) = default;

    // Shown in place of a missing or blank sung line.
    static inline const QString note = QStringLiteral("♪");
    static constexpr int offsetLimitMs = 10000;

    // The position is 0 without a track; `offsetMs` is held within ±10 s, and a positive offset shows
    // every line earlier.
    static double position(const std::optional<NowPlayingTrack> &track, const QDateTime &date);
    static MusicLyricLines at(const LyricsDocument &document, const std::optional<NowPlayingTrack> &track,
        const QDateTime &date, int offsetMs);
    static MusicLyricLines at(const LyricsDocument &document, double lookupTime);
};

} // namespace orvi
