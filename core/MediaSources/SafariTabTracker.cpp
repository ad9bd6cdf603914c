/*
 * Turns each scan's per-tab readings into the media sources shown for browser tabs, keeping memory
 * between scans keyed by window, tab index and host. A playing tab is always shown and records its
 * time and text. A paused tab is shown only within the retention period after it was last seen
 * playing, and an unreadable tab only if the previous update showed it. Memory for tabs missing
 * from a scan is dropped, so update expects the full reading list every time.
 */
#include "core/MediaSources/SafariTabTracker.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

// Example: window 3, tab 2, "youtube.com" gives "safari:3:2:youtube.com". The same slot on another
// site therefore yields a different source.
QString SafariTabKey::sourceID() const
{
    return u"safari:%1:%2:%3"_s.arg(window).arg(index).arg(host);
}

void SafariTabTracker::reset()
{
    m_lastPlaying.clear();
    m_lastInfo.clear();
    m_shown.clear();
}

QList<MediaSource> SafariTabTracker::update(const QList<SafariTabReading> &readings, const QDateTime &now)
{
    QSet<SafariTabKey> seen;
    QSet<SafariTabKey> shown;
    QList<MediaSource> sources;
    for (const SafariTabReading &reading : readings) {
        const SafariTabKey &key = reading.key;
        seen.insert(key);
        switch (reading.playback) {
        case SafariTabPlayback::playing:
            m_lastPlaying.insert(key, now);
            m_lastInfo.insert(key, {reading.title, reading.artist});
            sources.append(source(key, reading.title, reading.artist, MediaPlaybackState::playing));
            shown.insert(key);
            break;
        case SafariTabPlayback::paused: {
            const auto played = m_lastPlaying.constFind(key);
            // The elapsed milliseconds are converted to seconds before comparing with m_retention.
            // If m_retention is 60 and the tab last played 90 s ago, the tab is hidden.
            if (played == m_lastPlaying.cend() || double(played->msecsTo(now)) / 1000.0 > m_retention)
                break;
            const Info stored = m_lastInfo.value(key);
            const Info info {reading.title.isEmpty() ? stored.title : reading.title,
                reading.artist.isEmpty() ? stored.artist : reading.artist};
            m_lastInfo.insert(key, info);
            sources.append(source(key, info.title, info.artist, MediaPlaybackState::paused));
            shown.insert(key);
            break;
        }
        case SafariTabPlayback::noMedia:
            break;
        case SafariTabPlayback::unreadable:
            // Depends on m_shown from the previous update. Empty stored text falls back to the
            // host in source().
            if (m_shown.contains(key)) {
                const Info stored = m_lastInfo.value(key);
                sources.append(source(key, stored.title, stored.artist, MediaPlaybackState::unknown));
                shown.insert(key);
            }
            break;
        }
    }
    // Only tabs absent from this scan lose their memory; a tab read as noMedia or as a stale pause
    // keeps it.
    m_lastPlaying.removeIf([&seen](const auto &entry) { return !seen.contains(entry.key()); });
    m_lastInfo.removeIf([&seen](const auto &entry) { return !seen.contains(entry.key()); });
    m_shown = shown;
    return sources;
}

// Play and pause are always offered. An empty title becomes the host, and the subtitle is "artist
// · host", or just the host when there is no artist.
MediaSource SafariTabTracker::source(
    const SafariTabKey &key, const QString &title, const QString &artist, MediaPlaybackState state)
{
    QSet<MediaCapability> capabilities {MediaCapability::play, MediaCapability::pause};
    if (SafariHostPolicy::supportsNext(key.host))
        capabilities.insert(MediaCapability::next);
    return MediaSource {.id = key.sourceID(),
        .kind = MediaSourceKind::safariTab,
        .title = title.isEmpty() ? key.host : title,
        .subtitle = artist.isEmpty() ? key.host : artist + u" · "_s + key.host,
        .originName = u"Safari · "_s + key.host,
        .state = state,
        .capabilities = capabilities,
        .bundleID = SafariScripts::bundleID,
        .parentBundleID = std::nullopt,
        .host = key.host};
}

} // namespace orvi
