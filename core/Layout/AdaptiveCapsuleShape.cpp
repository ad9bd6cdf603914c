/*
 * Passes height, width and expandedRadius, in that order, to PanelMotionTiming's corner-radius
 * rule.
 */
#include "core/Layout/AdaptiveCapsuleShape.hpp"

#include "core/Shell/PanelMotionTiming.hpp"

namespace orvi {

double AdaptiveCapsuleShape::cornerRadius(Size size) const
{
    return PanelMotionTiming::cornerRadius(size.height, size.width, expandedRadius);
}

} // namespace orvi
