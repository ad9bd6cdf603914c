/*
 * Interpolates a level from startLevel toward a target of 0 or 1 along a smoothstep curve whose
 * duration grows with the distance left to cover; setPlaying restarts the ramp from the level
 * reached at that moment, so a reversal continues without a jump.
 */
#include "core/Visuals/EqualizerEnvelope.hpp"

#include "core/Visuals/CompactMusicMotion.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
// Keeps duration() positive, so level() never divides by zero when startLevel sits a hair away
// from target.
constexpr double shortestDuration = 0.0001;
}

EqualizerEnvelope::EqualizerEnvelope(double level, bool playing, double now)
    : startLevel(std::clamp(level, 0.0, 1.0))
    , target(playing ? 1 : 0)
    , startTime(now)
{
}

double EqualizerEnvelope::ease(double x)
{
    const double t = std::clamp(x, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double EqualizerEnvelope::duration() const
{
    const double rate = startLevel < target ? CompactMusicMotion::barsAttackDuration
                                            : CompactMusicMotion::barsReleaseDuration;
    // Scaling by the gap means a rise reversed at 0.5 falls back in half the full release time.
    return std::max(std::abs(target - startLevel) * rate, shortestDuration);
}

double EqualizerEnvelope::level(double now) const
{
    if (startLevel == target)
        return target;
    const double t = std::clamp((now - startTime) / duration(), 0.0, 1.0);
    // Example: from 0.5 toward 1, halfway through, ease(0.5) = 0.5, so the level is 0.75.
    return startLevel + (target - startLevel) * ease(t);
}

bool EqualizerEnvelope::isSettled(double now) const
{
    return startLevel == target || now - startTime >= duration();
}

double EqualizerEnvelope::secondsUntilSettled(double now) const
{
    if (startLevel == target)
        return 0;
    return std::max(startTime + duration() - now, 0.0);
}

void EqualizerEnvelope::setPlaying(bool playing, double now)
{
    const double newTarget = playing ? 1 : 0;
    if (newTarget == target)
        return;
    // Must be read before target and startTime change, since level() uses both.
    startLevel = level(now);
    target = newTarget;
    startTime = now;
}

} // namespace orvi
