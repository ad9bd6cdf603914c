/*
 * Turns the feed's state into a media source and picks play or pause commands. The source's id,
 * owner and name come from the elected app, so a parent app and the child that reported map to one
 * id. Capabilities and note both depend on the count of failed sends.
 */
#include "core/MediaSources/SystemNowPlayingMapper.hpp"

#include "core/MediaSources/SystemNowPlayingAppNames.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

int SystemNowPlayingControlPolicy::sendCommandID(bool isPlaying)
{
    return isPlaying ? pauseCommandID : playCommandID;
}

QSet<MediaCapability> SystemNowPlayingControlPolicy::capabilities(int sendFailures)
{
    // Zero or negative failures keep play and pause. Any failure removes both, at the same
    // threshold where note switches text.
    if (sendFailures <= 0)
        return {MediaCapability::play, MediaCapability::pause};
    return {};
}

QString SystemNowPlayingControlPolicy::note(int sendFailures)
{
    return sendFailures < 1 ? electedAppNote : unavailableNote;
}

QString SystemNowPlayingMapper::sourceID(const QString &bundleID)
{
    return idPrefix + bundleID;
}

bool SystemNowPlayingMapper::isSystemID(const QString &id)
{
    return id.startsWith(idPrefix);
}

MediaSource SystemNowPlayingMapper::source(const SystemNowPlayingState &state, int sendFailures)
{
    const QString app = state.appBundleID();
    return MediaSource {sourceID(app), MediaSourceKind::systemNowPlaying, state.title, state.artist,
        SystemNowPlayingAppNames::displayName(app) + u" (Now Playing)"_s,
        state.isPlaying ? MediaPlaybackState::playing : MediaPlaybackState::paused,
        SystemNowPlayingControlPolicy::capabilities(sendFailures), app, state.parentBundleID, std::nullopt};
}

} // namespace orvi
