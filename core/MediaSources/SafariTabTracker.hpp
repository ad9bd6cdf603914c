#pragma once

// Turns one scan's tab readings into the tab sources, keeping the list steady between scans: a tab
// that played stays listed while paused for a while, and a listed tab that cannot be read once
// stays listed with its last title. Pure.

#include "core/MediaSources/SafariScripts.hpp"
#include "core/MediaSources/SafariTabCandidate.hpp"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace orvi {

struct SafariTabKey {
    qint64 window = 0;
    qint64 index = 0;
    QString host {};

    // "safari:<window>:<index>:<host>", the tab's media source id.
    QString sourceID() const;

    friend bool operator==(const SafariTabKey &, const SafariTabKey &) = default;
};

inline size_t qHash(const SafariTabKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.window, key.index, key.host);
}

struct SafariTabReading {
    SafariTabKey key {};
    SafariTabPlayback playback = SafariTabPlayback::unreadable;
    QString title {};
    QString artist {};

    friend bool operator==(const SafariTabReading &, const SafariTabReading &) = default;
};

class SafariTabTracker {
public:
    explicit SafariTabTracker(double retention)
        : m_retention(retention)
    {
    }

    void reset();
    // The sources of this scan, in the readings' order.
    QList<MediaSource> update(const QList<SafariTabReading> &readings, const QDateTime &now);

    static MediaSource source(
        const SafariTabKey &key, const QString &title, const QString &artist, MediaPlaybackState state);

    double retention() const { return m_retention; }

private:
    struct Info {
        QString title;
        QString artist;
    };
    double m_retention;
    QHash<SafariTabKey, QDateTime> m_lastPlaying;
    QHash<SafariTabKey, Info> m_lastInfo;
    QSet<SafariTabKey> m_shown;
};

} // namespace orvi
