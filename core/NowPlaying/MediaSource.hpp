#pragma once

// One place that plays media now (a player, the system's Now Playing feed, a browser tab), and the
// ordered list of them whose first entry is taken as what plays.

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace orvi {

enum class MediaSourceKind { spotify, music, safariTab, generic, systemNowPlaying };
enum class MediaPlaybackState { playing, paused, unknown };
enum class MediaCapability { play, pause, next, seek };

namespace MediaSourceKinds {
const QList<MediaSourceKind> &allCases();
QString rawValue(MediaSourceKind kind);
std::optional<MediaSourceKind> fromRaw(const QString &raw);
} // namespace MediaSourceKinds

namespace MediaPlaybackStates {
QString rawValue(MediaPlaybackState state);
std::optional<MediaPlaybackState> fromRaw(const QString &raw);
} // namespace MediaPlaybackStates

namespace MediaCapabilities {
const QList<MediaCapability> &allCases();
QString rawValue(MediaCapability capability);
std::optional<MediaCapability> fromRaw(const QString &raw);
} // namespace MediaCapabilities

inline size_t qHash(MediaCapability capability, size_t seed = 0) noexcept
{
    return ::qHash(int(capability), seed);
}

struct MediaSource {
    QString id;
    MediaSourceKind kind = MediaSourceKind::generic;
    QString title;
    QString subtitle;
    QString originName;
    MediaPlaybackState state = MediaPlaybackState::unknown;
    QSet<MediaCapability> capabilities;
    std::optional<QString> bundleID;
    std::optional<QString> parentBundleID;
    std::optional<QString> host;

    bool can(MediaCapability capability) const { return capabilities.contains(capability); }
    bool canTogglePlayback() const { return can(MediaCapability::play) || can(MediaCapability::pause); }
    bool isPlaying() const { return state == MediaPlaybackState::playing; }
    bool isAppPlayer() const { return kind != MediaSourceKind::safariTab; }

    friend bool operator==(const MediaSource &, const MediaSource &) = default;
};

struct MediaSourceList {
    QList<MediaSource> ordered; // best first
    bool isPinned = false; // the first entry is there because the user pinned it

    std::optional<MediaSource> primary() const
    {
        return ordered.isEmpty() ? std::nullopt : std::optional<MediaSource>(ordered.first());
    }
    QList<MediaSource> compact() const { return ordered.size() > 1 ? ordered.mid(1) : QList<MediaSource>(); }

    friend bool operator==(const MediaSourceList &, const MediaSourceList &) = default;
};

} // namespace orvi
