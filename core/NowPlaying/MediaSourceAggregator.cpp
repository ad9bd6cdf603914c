/*
 * Keeps one record per source id across updates and orders each new source list by those records.
 * Playing sources come first, then paused, then unknown; within a state, sources rank by time and
 * then by first appearance. Records of ids missing from an update are dropped, so a source that
 * comes back ranks as new. A pinned id present in the list is moved to the front.
 */
#include "core/NowPlaying/MediaSourceAggregator.hpp"

#include <algorithm>
#include <limits>

namespace orvi {

void MediaSourceAggregator::reset()
{
    m_records.clear();
    // Restarting the counter is sound because every record is gone.
    m_nextOrder = 0;
}

MediaSourceList MediaSourceAggregator::update(
    const QList<MediaSource> &sources, const std::optional<QString> &pinnedID, const QDateTime &now)
{
    QSet<QString> ids;
    for (const MediaSource &source : sources)
        ids.insert(source.id);
    // Dropping absent ids first keeps the table to the sources of this update.
    m_records.removeIf([&](const auto &entry) { return !ids.contains(entry.key()); });

    for (const MediaSource &source : sources) {
        auto it = m_records.find(source.id);
        // A new id gets the next order number, so sources seen earlier win ties.
        if (it == m_records.end())
            it = m_records.insert(source.id, Record {m_nextOrder++, MediaPlaybackState::unknown, {}, {}});
        Record &record = it.value();
        if (source.state == MediaPlaybackState::playing) {
            // playingSince marks the start of the current run of playing. It is set on the switch
            // to playing and kept while the run lasts, while lastPlayingAt moves on every playing
            // update.
            if (record.lastState != MediaPlaybackState::playing || !record.playingSince)
                record.playingSince = now;
            record.lastPlayingAt = now;
        } else {
            record.playingSince.reset();
        }
        record.lastState = source.state;
    }

    MediaSourceList list {sources, false};
    // A stable sort keeps the given order among sources that precedes cannot tell apart.
    std::stable_sort(list.ordered.begin(), list.ordered.end(),
        [this](const MediaSource &a, const MediaSource &b) { return precedes(a, b); });
    if (pinnedID && !list.ordered.isEmpty()) {
        const auto pinned = std::find_if(list.ordered.begin(), list.ordered.end(),
            [&](const MediaSource &s) { return s.id == *pinnedID; });
        if (pinned != list.ordered.end()) {
            // Rotating moves only the pinned entry to the front; the rest keep their sorted order.
            // An id not in the list leaves the list unpinned.
            std::rotate(list.ordered.begin(), pinned, pinned + 1);
            list.isPinned = true;
        }
    }
    return list;
}

bool MediaSourceAggregator::precedes(const MediaSource &a, const MediaSource &b) const
{
    if (a.state != b.state)
        return int(a.state) < int(b.state);
    const auto dateOf = [this](const MediaSource &s) -> std::optional<QDateTime> {
        const auto it = m_records.constFind(s.id);
        if (it == m_records.cend())
            return std::nullopt;
        return s.state == MediaPlaybackState::playing ? it->playingSince : it->lastPlayingAt;
    };
    const auto orderOf = [this](const MediaSource &s) {
        const auto it = m_records.constFind(s.id);
        return it == m_records.cend() ? std::numeric_limits<qint64>::max() : it->order;
    };
    const std::optional<QDateTime> da = dateOf(a);
    const std::optional<QDateTime> db = dateOf(b);
    if (da && db && *da != *db)
        return *da > *db;
    // A source with a date ranks ahead of one without.
    if (da.has_value() != db.has_value())
        return da.has_value();
    return orderOf(a) < orderOf(b);
}

} // namespace orvi
