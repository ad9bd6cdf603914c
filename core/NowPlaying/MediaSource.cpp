#include "core/NowPlaying/MediaSource.hpp"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

template <typename E, std::size_t N> QString rawOf(const std::array<std::pair<E, QString>, N> &table, E value)
{
    for (const auto &[e, raw] : table)
        if (e == value)
            return raw;
    return {};
}

template <typename E, std::size_t N>
std::optional<E> valueOf(const std::array<std::pair<E, QString>, N> &table, const QString &raw)
{
    for (const auto &[e, r] : table)
        if (r == raw)
            return e;
    return std::nullopt;
}

template <typename E, std::size_t N> QList<E> casesOf(const std::array<std::pair<E, QString>, N> &table)
{
    QList<E> out;
    for (const auto &entry : table)
        out.append(entry.first);
    return out;
}

const std::array<std::pair<MediaSourceKind, QString>, 5> &kindTable()
{
    static const std::array<std::pair<MediaSourceKind, QString>, 5> table {{
        {MediaSourceKind::spotify, u"spotify"_s},
        {MediaSourceKind::music, u"music"_s},
        {MediaSourceKind::safariTab, u"safariTab"_s},
        {MediaSourceKind::generic, u"generic"_s},
        {MediaSourceKind::systemNowPlaying, u"systemNowPlaying"_s},
    }};
    return table;
}

const std::array<std::pair<MediaPlaybackState, QString>, 3> &stateTable()
{
    static const std::array<std::pair<MediaPlaybackState, QString>, 3> table {{
        {MediaPlaybackState::playing, u"playing"_s},
        {MediaPlaybackState::paused, u"paused"_s},
        {MediaPlaybackState::unknown, u"unknown"_s},
    }};
    return table;
}

const std::array<std::pair<MediaCapability, QString>, 4> &capabilityTable()
{
    static const std::array<std::pair<MediaCapability, QString>, 4> table {{
        {MediaCapability::play, u"play"_s},
        {MediaCapability::pause, u"pause"_s},
        {MediaCapability::next, u"next"_s},
        {MediaCapability::seek, u"seek"_s},
    }};
    return table;
}

} // namespace

const QList<MediaSourceKind> &MediaSourceKinds::allCases()
{
    static const QList<MediaSourceKind> cases = casesOf(kindTable());
    return cases;
}

QString MediaSourceKinds::rawValue(MediaSourceKind kind)
{
    return rawOf(kindTable(), kind);
}

std::optional<MediaSourceKind> MediaSourceKinds::fromRaw(const QString &raw)
{
    return valueOf(kindTable(), raw);
}

QString MediaPlaybackStates::rawValue(MediaPlaybackState state)
{
    return rawOf(stateTable(), state);
}

std::optional<MediaPlaybackState> MediaPlaybackStates::fromRaw(const QString &raw)
{
    return valueOf(stateTable(), raw);
}

const QList<MediaCapability> &MediaCapabilities::allCases()
{
    static const QList<MediaCapability> cases = casesOf(capabilityTable());
    return cases;
}

QString MediaCapabilities::rawValue(MediaCapability capability)
{
    return rawOf(capabilityTable(), capability);
}

std::optional<MediaCapability> MediaCapabilities::fromRaw(const QString &raw)
{
    return valueOf(capabilityTable(), raw);
}

} // namespace orvi

namespace orvi {

std::optional<QString> MediaControlResult::userMessage(const QString &sourceName) const
{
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
        return u"Não consegui enviar o comando a "_s + sourceName + u" (erro "_s + QString::number(code)
            + u")."_s;
    case Kind::blocked:
        return sourceName + u": "_s + reason;
    }
    return std::nullopt;
}

std::optional<MediaCommand> MediaCommandPlanner::resolve(MediaCommand command, const MediaSource &source)
{
    const bool canPlay = source.can(MediaCapability::play);
    const bool canPause = source.can(MediaCapability::pause);
    switch (command) {
    case MediaCommand::play:
        return canPlay ? std::optional(MediaCommand::play) : std::nullopt;
    case MediaCommand::pause:
        return canPause ? std::optional(MediaCommand::pause) : std::nullopt;
    case MediaCommand::next:
        return source.can(MediaCapability::next) ? std::optional(MediaCommand::next) : std::nullopt;
    case MediaCommand::togglePlayPause:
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
    source.state = track.isPlaying ? MediaPlaybackState::playing : MediaPlaybackState::paused;
    if (bundleID == u"com.spotify.client"_s || bundleID == u"com.apple.Music"_s) {
        const bool spotify = bundleID == u"com.spotify.client"_s;
        source.kind = spotify ? MediaSourceKind::spotify : MediaSourceKind::music;
        source.originName = spotify ? u"Spotify"_s : u"Música"_s;
        source.capabilities = {MediaCapability::play, MediaCapability::pause, MediaCapability::next};
        if (track.duration && *track.duration > 0)
            source.capabilities.insert(MediaCapability::seek);
    } else {
        source.kind = MediaSourceKind::generic;
        source.originName = u"Outro player (experimental)"_s;
    }
    return source;
}

} // namespace orvi
