/*
 * Keeps one flag. While inactive, a point must fall in the enter zone built around the anchor.
 * While active, it stays active only inside the exit zone built around the tray.
 */
#include "core/Split/OrviSplitHysteresis.hpp"

namespace orvi {

Rect OrviSplitHysteresis::enterZone(const Rect &anchor)
{
    // For a 200-wide anchor, the enter zone is 360 wide, reaching 60 below the anchor and 40 above
    // it.
    return {anchor.minX() - enterSideMargin, anchor.minY() - enterDepth, anchor.width + 2 * enterSideMargin,
        anchor.height + enterDepth + aboveMargin};
}

Rect OrviSplitHysteresis::exitZone(const Rect &tray)
{
    return {tray.minX() - exitSideMargin, tray.minY() - exitDepth, tray.width + 2 * exitSideMargin,
        tray.height + exitDepth + aboveMargin};
}

bool OrviSplitHysteresis::update(Point point, const Rect &anchor, const Rect &tray)
{
    isActive = isActive ? exitZone(tray).contains(point) : enterZone(anchor).contains(point);
    return isActive;
}

} // namespace orvi
