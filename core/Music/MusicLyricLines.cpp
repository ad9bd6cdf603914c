/*
 * Picks the previous, current and next lyric lines from a parsed document at the playback position
 * plus a clamped user offset.
 */
#include "core/Music/MusicLyricLines.hpp"

#include <algorithm>

namespace orvi {

double MusicLyricLines::position(const std::optional<NowPlayingTrack> &track, const QDateTime &date)
{
    return track ? track->elapsed(date) : 0;
}

MusicLyricLines MusicLyricLines::at(const LyricsDocument &document,
    const std::optional<NowPlayingTrack> &track, const QDateTime &date, int offsetMs)
{
    // For offsetMs 1500, the lookup time is position + 1.5, so each line appears 1.5 s earlier,
    // and values beyond ±10000 ms are cut to the limit.
    const int offset = std::clamp(offsetMs, -offsetLimitMs, offsetLimitMs);
    return at(document, position(track, date) + offset / 1000.0);
}

MusicLyricLines MusicLyricLines::at(const LyricsDocument &document, double lookupTime)
{
    const std::optional<qsizetype> index = document.currentLineIndex(lookupTime);
    // With no current line, the note symbol stands in as current and the document's first line
    // shows as next.
    if (!index)
        return {QString(), note, document.lines.isEmpty() ? QString() : document.lines.first().text};
    const qsizetype i = *index;
    MusicLyricLines lines;
    if (i > 0)
        lines.previous = document.lines[i - 1].text;
    // A timed blank line shows the note symbol instead of an empty row.
    lines.current = document.lines[i].text.isEmpty() ? note : document.lines[i].text;
    if (i + 1 < document.lines.size())
        lines.next = document.lines[i + 1].text;
    return lines;
}

} // namespace orvi
