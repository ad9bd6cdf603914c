/*
 * Moves a volume level in 0..1 linearly toward a target. fade() sets the target and a rate per
 * second, and each advance() moves the level by elapsed time times that rate, stopping on the
 * target.
 */
#include "core/Pomodoro/VolumeRamp.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
double level(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}
} // namespace

VolumeRamp::VolumeRamp(double start)
    : current(level(start))
    , target(current)
{
}

void VolumeRamp::fade(double to, double seconds)
{
    target = level(to);
    if (std::isfinite(seconds) && seconds > 0) {
        // The rate is the distance divided by the duration: going from 0.2 to 0.8 over 3 s gives a
        // step of 0.2 per second.
        step = std::abs(target - current) / seconds;
    } else {
        current = target;
        step = 0;
    }
}

double VolumeRamp::advance(double elapsed)
{
    // An elapsed time that is zero, negative or NaN leaves the level where it is.
    if (isIdle() || !(elapsed > 0))
        return current;
    const double move = elapsed * step;
    if (current < target)
        current = std::min(target, current + move);
    else
        current = std::max(target, current - move);
    return current;
}

} // namespace orvi
