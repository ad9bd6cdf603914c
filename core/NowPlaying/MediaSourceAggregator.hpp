#pragma once

// Orders the media sources best first across refreshes: playing before paused before unknown, the
// most recently started (or last seen playing) first, then the first seen; a pinned source leads.

#include "core/NowPlaying/MediaSource.hpp"

#include <QDateTime>
#include <QHash>

namespace orvi {

class MediaSourceAggregator {
public:
    // Forgets every source and restarts the first-seen numbering.
    void reset();
    // Refreshes the memory from `sources` (a source missing from one refresh is forgotten) and
    // returns them ordered, with the source of `pinnedID` first when present.
    MediaSourceList update(
        const QList<MediaSource> &sources, const std::optional<QString> &pinnedID, const QDateTime &now);

    friend bool operator==(const MediaSourceAggregator &, const MediaSourceAggregator &) = default;

private:
    struct Record {
        qint64 order = 0; // when first seen since it last vanished
        MediaPlaybackState lastState = MediaPlaybackState::unknown;
        std::optional<QDateTime> playingSince; // start of the current playing run
        std::optional<QDateTime> lastPlayingAt; // last refresh at which it played

        friend bool operator==(const Record &, const Record &) = default;
    };

    bool precedes(const MediaSource &a, const MediaSource &b) const;

    QHash<QString, Record> m_records;
    qint64 m_nextOrder = 0;
};

} // namespace orvi
