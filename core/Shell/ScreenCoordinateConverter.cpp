/*
 * Flips a rectangle's y axis against the primary screen's height and keeps x, width and height:
 * with height 982, a rectangle from y 900 to 982 starts at y 0.
 */
#include "core/Shell/ScreenCoordinateConverter.hpp"

namespace orvi {

Rect ScreenCoordinateConverter::cgRect(const Rect &r, double primaryScreenHeight)
{
    return {r.minX(), primaryScreenHeight - r.maxY(), r.maxX() - r.minX(), r.maxY() - r.minY()};
}

} // namespace orvi
