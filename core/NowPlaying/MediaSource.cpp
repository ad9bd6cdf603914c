/*
 * Gives the media enums their raw string forms, phrases control results for the user, decides
 * which command a source may receive, and builds the source for a watched player's track. Each
 * enum's raw strings come from one enumTable list, and fromRaw gives none for a string not in it.
 * appSource sets the capabilities that resolve later checks, so a generic player built there takes
 * no command.
 */
#include "core/NowPlaying/MediaSource.hpp"

#include "core/NowPlaying/PlayerErrors.hpp"
#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr auto kindTable = enumTable<MediaSourceKind>({
    {MediaSourceKind::spotify, u"spotify"},
    {MediaSourceKind::music, u"music"},
    {MediaSourceKind::safariTab, u"safariTab"},
    {MediaSourceKind::generic, u"generic"},
    {MediaSourceKind::systemNowPlaying, u"systemNowPlaying"},
});

constexpr auto stateTable = enumTable<MediaPlaybackState>({
    {MediaPlaybackState::playing, u"playing"},
    {MediaPlaybackState::paused, u"paused"},
    {MediaPlaybackState::unknown, u"unknown"},
});

constexpr auto capabilityTable = enumTable<MediaCapability>({
    {MediaCapability::play, u"play"},
    {MediaCapability::pause, u"pause"},
    {MediaCapability::next, u"next"},
    {MediaCapability::seek, u"seek"},
});
} // namespace

const QList<MediaSourceKind> &MediaSourceKinds::allCases()
{
    // Built once, on the first call, and returned by reference, so every caller shares one list.
    static const QList<MediaSourceKind> cases = kindTable.allCases();
    return cases;
}

QString MediaSourceKinds::rawValue(MediaSourceKind kind)
{
    return kindTable.rawValue(kind);
}

std::optional<MediaSourceKind> MediaSourceKinds::fromRaw(const QString &raw)
{
    return kindTable.fromRaw(raw);
}

QString MediaPlaybackStates::rawValue(MediaPlaybackState state)
{
    return stateTable.rawValue(state);
}

std::optional<MediaPlaybackState> MediaPlaybackStates::fromRaw(const QString &raw)
{
    return stateTable.fromRaw(raw);
}

const QList<MediaCapability> &MediaCapabilities::allCases()
{
    static const QList<MediaCapability> cases = capabilityTable.allCases();
    return cases;
}

QString MediaCapabilities::rawValue(MediaCapability capability)
{
    return capabilityTable.rawValue(capability);
}

std::optional<MediaCapability> MediaCapabilities::fromRaw(const QString &raw)
{
    return capabilityTable.fromRaw(raw);
}

} // namespace orvi

namespace orvi {

std::optional<QString> MediaControlResult::userMessage(const QString &sourceName) const
{
    // Every kind but ok yields a sentence naming the source. failed adds the error in words from
    // PlayerErrors::describe, and blocked shows its reason as already phrased.
    switch (kind) {
    case Kind::ok:
        return std::nullopt;
    case Kind::unsupported:
        return sourceName + u" não aceita esse comando."_s;
    case Kind::notRunning:
        return sourceName + u" não está aberto."_s;
    case Kind::needsPermission:
        return u"Para controlar o "_s + sourceName + u", libere a Automação e toque de novo."_s;
    case Kind::failed:
        return u"Não consegui enviar o comando a "_s + sourceName + u" ("_s + PlayerErrors::describe(code)
            + u")."_s;
    case Kind::blocked:
        return sourceName + u": "_s + reason;
    }
    // Reached only by a value outside the listed kinds.
    return std::nullopt;
}

std::optional<MediaCommand> MediaCommandPlanner::resolve(MediaCommand command, const MediaSource &source)
{
    const bool canPlay = source.can(MediaCapability::play);
    const bool canPause = source.can(MediaCapability::pause);
    // Play, pause and next pass through unchanged when the source has that capability, and become
    // none otherwise.
    switch (command) {
    case MediaCommand::play:
        return canPlay ? std::optional(MediaCommand::play) : std::nullopt;
    case MediaCommand::pause:
        return canPause ? std::optional(MediaCommand::pause) : std::nullopt;
    case MediaCommand::next:
        return source.can(MediaCapability::next) ? std::optional(MediaCommand::next) : std::nullopt;
    case MediaCommand::togglePlayPause:
        // A toggle becomes pause on a playing source and play on a paused one, each needing that
        // capability. With the state unknown, the toggle is sent as it is, but only when the
        // source can both play and pause, since either might be needed.
        switch (source.state) {
        case MediaPlaybackState::playing:
            return canPause ? std::optional(MediaCommand::pause) : std::nullopt;
        case MediaPlaybackState::paused:
            return canPlay ? std::optional(MediaCommand::play) : std::nullopt;
        case MediaPlaybackState::unknown:
            return canPlay && canPause ? std::optional(MediaCommand::togglePlayPause) : std::nullopt;
        }
    }
    return std::nullopt;
}

MediaSource MediaSourceMapper::appSource(const NowPlayingTrack &track, const QString &bundleID)
{
    MediaSource source;
    source.id = bundleID;
    source.title = track.title;
    source.subtitle = track.artist;
    // A track gives only two states: anything not playing counts as paused.
    source.state = track.isPlaying ? MediaPlaybackState::playing : MediaPlaybackState::paused;
    if (bundleID == u"com.spotify.client"_s || bundleID == u"com.apple.Music"_s) {
        const bool spotify = bundleID == u"com.spotify.client"_s;
        source.kind = spotify ? MediaSourceKind::spotify : MediaSourceKind::music;
        source.originName = spotify ? u"Spotify"_s : u"Música"_s;
        source.capabilities = {MediaCapability::play, MediaCapability::pause, MediaCapability::next};
        // Seek needs a known positive duration; a track with no duration, or a duration of 0, gets
        // no seek.
        if (track.duration && *track.duration > 0)
            source.capabilities.insert(MediaCapability::seek);
    } else {
        // Capabilities stay empty here, so resolve answers none to every command for a generic
        // player.
        source.kind = MediaSourceKind::generic;
        source.originName = u"Outro player (experimental)"_s;
    }
    return source;
}

} // namespace orvi
