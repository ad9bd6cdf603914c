#include "core/NowPlaying/MediaSource.hpp"

#include "core/Text/EnumTable.hpp"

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
