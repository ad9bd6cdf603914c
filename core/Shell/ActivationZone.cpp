/*
 * Grows a collapsed frame by fixed margins into the hover-and-click zone, clamps its sides to the
 * screen, and tests points against it.
 */
#include "core/Shell/ActivationZone.hpp"

#include <algorithm>

namespace orvi {

ActivationZone ActivationZone::make(const Rect &c, const Rect &s)
{
    const double x = std::max(s.minX(), c.minX() - sideMargin);
    const double y = std::max(s.minY(), c.minY() - belowMargin);
    const double right = std::min(c.maxX() + sideMargin, s.maxX());
    const double width = std::max(right - x, 0.0);
    // Height runs from the clamped y to edgeSlop beyond the screen's maxY, whatever the frame's
    // own height: a screen maxY of 900 with y 870 gives 31.
    const double height = std::max(s.maxY() + edgeSlop - y, 0.0);
    return {{x, y, width, height}};
}

bool ActivationZone::contains(Point p) const
{
    if (!(rect.width > 0) || !(rect.height > 0))
        return false;
    return p.x >= rect.minX() && p.x <= rect.maxX() && p.y >= rect.minY() && p.y <= rect.maxY();
}

} // namespace orvi
