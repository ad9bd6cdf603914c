#pragma once

// Keeps hover from opening the panel while a window is dragged to the notch, and after the drop
// until the mouse has moved away or come back in. Times are monotonic seconds.

#include "core/Geometry/Geometry.hpp"

#include <optional>

namespace orvi {

struct OrviHoverSuppression {
    double cooldown = 0;
    double timeout = 0.1;
    double rearmDistance = 0;
    bool isActive = false;
    double lastEvent = 0;
    std::optional<double> endedAt;
    std::optional<Point> endPoint;
    bool needsRearm = false;

    OrviHoverSuppression(double cooldown, double timeout, double rearmDistance);

    // Returns true when it was not already active.
    bool begin(double now);
    void touch(double now);
    bool end(double now, std::optional<Point> mouse);

    // Ends a drag whose end was never reported, as if it had ended `timeout` after its last activity.
    bool expireIfNeeded(double now, std::optional<Point> mouse);

    bool isSuppressed(double now) const;
    bool allowsHover(double now) const;
    void noteMouse(Point mouse, double now);
    void noteFreshEntry(double now);

    friend bool operator==(const OrviHoverSuppression &, const OrviHoverSuppression &) = default;

private:
    bool isRunning(double now) const;
    std::optional<double> suppressionEnd() const;
    bool isCoolingDown(double now) const;
};

} // namespace orvi
