/*
 * Tracks one drag-suppression episode on a monotonic clock. begin()/touch()/end() record activity,
 * and an unreported end is closed by expireIfNeeded() at lastEvent plus timeout. After the end a
 * cooldown runs, and hover stays blocked until the state is re-armed. Re-arming happens through
 * noteMouse() once the mouse moves past rearmDistance from the end point, or through
 * noteFreshEntry() once the cooldown is over.
 */
#include "core/Shell/OrviHoverSuppression.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
constexpr double minTimeout = 0.1;

double nonNegative(double value)
{
    return value >= 0 ? value : 0;
}
} // namespace

// Cooldown and re-arm distance are clamped to zero or more, and timeout to at least 0.1, e.g. a
// timeout of 0 becomes 0.1.
OrviHoverSuppression::OrviHoverSuppression(double cooldown, double timeout, double rearmDistance)
    : cooldown(nonNegative(cooldown))
    , timeout(std::max(minTimeout, timeout))
    , rearmDistance(nonNegative(rearmDistance))
{
}

bool OrviHoverSuppression::begin(double now)
{
    // A repeated begin() still refreshes the time and clears any earlier end state and re-arm
    // need.
    const bool started = !isActive;
    isActive = true;
    lastEvent = now;
    endedAt.reset();
    endPoint.reset();
    needsRearm = false;
    return started;
}

void OrviHoverSuppression::touch(double now)
{
    // Only moves lastEvent forward, so an out-of-order earlier time cannot shorten the episode.
    if (isActive)
        lastEvent = std::max(lastEvent, now);
}

bool OrviHoverSuppression::end(double now, std::optional<Point> mouse)
{
    if (!isActive)
        return false;
    isActive = false;
    endedAt = now;
    endPoint = mouse;
    needsRearm = true;
    return true;
}

bool OrviHoverSuppression::expireIfNeeded(double now, std::optional<Point> mouse)
{
    if (!isActive || now - lastEvent < timeout)
        return false;
    isActive = false;
    // The end is dated at the projected timeout, not at `now`: lastEvent 10, timeout 0.5, now 12
    // gives endedAt 10.5, and the cooldown is measured from there.
    endedAt = lastEvent + timeout;
    endPoint = mouse;
    needsRearm = true;
    return true;
}

bool OrviHoverSuppression::isRunning(double now) const
{
    // An active episode past its timeout no longer counts as running, even before expireIfNeeded()
    // closes it.
    return isActive && now - lastEvent < timeout;
}

std::optional<double> OrviHoverSuppression::suppressionEnd() const
{
    // While active this is the projected end, so the cooldown already follows from the last
    // activity.
    if (isActive)
        return lastEvent + timeout;
    return endedAt;
}

bool OrviHoverSuppression::isCoolingDown(double now) const
{
    const auto end = suppressionEnd();
    // E.g. end 10.5 with cooldown 0.3 keeps it cooling down until 10.8.
    return end && now < *end + cooldown;
}

bool OrviHoverSuppression::isSuppressed(double now) const
{
    return isRunning(now) || isCoolingDown(now);
}

bool OrviHoverSuppression::allowsHover(double now) const
{
    if (isRunning(now) || isCoolingDown(now))
        return false;
    // Outside suppression, hover still waits until the state is re-armed.
    return !needsRearm;
}

void OrviHoverSuppression::noteMouse(Point mouse, double now)
{
    if (!needsRearm || isRunning(now) || isCoolingDown(now))
        return;
    // With no recorded end point any move re-arms; otherwise the distance must be strictly greater
    // than rearmDistance.
    if (!endPoint || std::hypot(mouse.x - endPoint->x, mouse.y - endPoint->y) > rearmDistance)
        needsRearm = false;
}

void OrviHoverSuppression::noteFreshEntry(double now)
{
    if (!needsRearm || isRunning(now))
        return;
    const auto end = suppressionEnd();
    // Inactive with no known end means nothing to wait for, so it re-arms at once.
    if (!isActive && !end) {
        needsRearm = false;
        return;
    }
    // An active but timed-out episode re-arms once its projected end plus the cooldown has passed.
    if (end && now >= *end + cooldown)
        needsRearm = false;
}

} // namespace orvi
