#pragma once

// Whether a dragged window's pointer is in the pill's zone: it enters near the anchor and leaves
// only well outside the larger tray, so the tray does not flicker at its edge. Shell coordinates.

#include "core/Geometry/Geometry.hpp"

namespace orvi {

struct OrviSplitHysteresis {
    static constexpr double enterSideMargin = 80;
    static constexpr double enterDepth = 60;
    static constexpr double exitSideMargin = 60;
    static constexpr double exitDepth = 70;
    // Both zones also reach this far above the anchor or the tray.
    static constexpr double aboveMargin = 40;

    bool isActive = false;

    static Rect enterZone(const Rect &anchor);
    static Rect exitZone(const Rect &tray);
    // The new state.
    bool update(Point point, const Rect &anchor, const Rect &tray);
    void reset() { isActive = false; }

    friend bool operator==(const OrviSplitHysteresis &, const OrviSplitHysteresis &) = default;
};

} // namespace orvi
