#pragma once

// One place that plays media now (a player, the system's Now Playing feed, a browser tab), and the
// ordered list of them whose first entry is taken as what plays.

#include "core/NowPlaying/NowPlayingTrack.hpp"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace orvi {

enum class MediaSourceKind { spotify, music, safariTab, generic, systemNowPlaying };
enum class MediaPlaybackState { playing, paused, unknown };
enum class MediaCapability { play, pause, next, seek };
// What a view asks of a source; MediaCommandPlanner turns it into what may be sent.
enum class MediaCommand { play, pause, togglePlayPause, next };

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

inline size_t qHash(MediaCommand command, size_t seed = 0) noexcept
{
    return ::qHash(int(command), seed);
}

struct MediaSource {
    // A player's bundle id, "system:<bundle id>" for the system feed, "safari:<window>:<tab>:<host>".
    QString id {};
    MediaSourceKind kind = MediaSourceKind::generic;
    QString title {};
    QString subtitle {};
    // Shown in the source list and used as the name in control notices.
    QString originName {};
    MediaPlaybackState state = MediaPlaybackState::unknown;
    QSet<MediaCapability> capabilities {};
    std::optional<QString> bundleID {};
    std::optional<QString> parentBundleID {};
    std::optional<QString> host {};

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

// The outcome of a control request, with the notice the user sees.
struct MediaControlResult {
    enum class Kind { ok, unsupported, notRunning, needsPermission, failed, blocked };
    Kind kind = Kind::ok;
    int code = 0; // failed: usually the scripting error number
    QString reason {}; // blocked: already phrased for the user

    static MediaControlResult ok() { return {}; }
    static MediaControlResult unsupported() { return {Kind::unsupported, 0, {}}; }
    static MediaControlResult notRunning() { return {Kind::notRunning, 0, {}}; }
    static MediaControlResult needsPermission() { return {Kind::needsPermission, 0, {}}; }
    static MediaControlResult failed(int code) { return {Kind::failed, code, {}}; }
    static MediaControlResult blocked(const QString &reason) { return {Kind::blocked, 0, reason}; }

    // None for ok; otherwise the notice naming the source ("<name> não está aberto.").
    std::optional<QString> userMessage(const QString &sourceName) const;

    friend bool operator==(const MediaControlResult &, const MediaControlResult &) = default;
};

namespace MediaCommandPlanner {
// The command to send, decided by the source's capabilities and state: a toggle on a source whose
// state is known becomes the explicit opposite; none when the source cannot take it.
std::optional<MediaCommand> resolve(MediaCommand command, const MediaSource &source);
} // namespace MediaCommandPlanner

namespace MediaSourceMapper {
// The source of a watched player's track: Spotify and Música get play, pause and next (and seek
// with a known duration); any other bundle id is a generic player without capabilities.
MediaSource appSource(const NowPlayingTrack &track, const QString &bundleID);
} // namespace MediaSourceMapper

// A provider that can execute commands on the sources it publishes.
class MediaSourceController {
public:
    virtual ~MediaSourceController() = default;
    virtual MediaControlResult perform(MediaCommand command, const QString &sourceID) = 0;
};

} // namespace orvi
