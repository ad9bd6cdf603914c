/*
 * NotchGeometry computes the outline's key points for the rectangle's size at the origin, and
 * pathPoints shifts each point by the rectangle's minimum corner.
 */
#include "core/Layout/NotchShape.hpp"

namespace orvi {

NotchKeyPoints NotchShape::pathPoints(const Rect &rect) const
{
    NotchKeyPoints p = NotchGeometry::keyPoints(rect.size(), top, bottom);
    const double dx = rect.minX();
    const double dy = rect.minY();
    // A point missing from this list would stay relative to the origin.
    for (Point *point : {&p.start, &p.leftEarEnd, &p.leftEarControl, &p.leftBodyBottom, &p.bottomLeftEnd,
             &p.bottomLeftControl, &p.bottomRightStart, &p.rightBodyBottom, &p.bottomRightControl,
             &p.rightBodyTop, &p.rightEarEnd, &p.rightEarControl}) {
        point->x += dx;
        point->y += dy;
    }
    return p;
}

} // namespace orvi
