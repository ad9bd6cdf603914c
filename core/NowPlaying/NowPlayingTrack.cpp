/*
 * Derives the live position from the reference point, and the lyrics query and identity from
 * title, artist, album and duration only.
 */
#include "core/NowPlaying/NowPlayingTrack.hpp"

namespace orvi {

double NowPlayingTrack::elapsed(const QDateTime &date) const
{
    double result = elapsedAtReference;
    // At 10 s at the reference, playing at rate 1, 2500 ms later gives 12.5. While paused, the
    // elapsed time is ignored.
    if (isPlaying)
        result += double(referenceDate.msecsTo(date)) / 1000.0 * playbackRate;
    // Written so that NaN also lands on 0.
    if (!(result >= 0))
        result = 0;
    // The cap applies only to a positive duration, so a duration of 0 or none leaves the position
    // uncapped.
    if (duration && *duration > 0 && *duration < result)
        return *duration;
    return result;
}

TrackQuery NowPlayingTrack::query() const
{
    return TrackQuery {title, artist, album, duration};
}

QString NowPlayingTrack::identity() const
{
    return query().cacheKey();
}

} // namespace orvi
