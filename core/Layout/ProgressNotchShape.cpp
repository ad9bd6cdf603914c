/*
 * Turns a height into a 0–1 progress between the closed and open heights, and blends the style's
 * radii by that progress.
 */
#include "core/Layout/ProgressNotchShape.hpp"

#include "core/Shell/PanelMotionTiming.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
constexpr double equalHeightsEpsilon = 0.0001;
} // namespace

double ProgressNotchShape::progress(double height) const
{
    const double c = collapsedHeight;
    const double x = expandedHeight;
    // Equal heights would divide by zero, so progress steps to 1 once the height reaches them.
    if (std::abs(x - c) < equalHeightsEpsilon)
        return x <= height ? 1 : 0;
    const double q = (height - c) / (x - c);
    // A NaN ratio, e.g. from a NaN height, counts as fully open.
    if (std::isnan(q))
        return 1;
    // E.g. c = 32, x = 200, height 116 gives 0.5.
    return std::clamp(q, 0.0, 1.0);
}

NotchRadii ProgressNotchShape::radii(double height) const
{
    return PanelMotionTiming::blendedRadii(style, progress(height));
}

NotchShape ProgressNotchShape::notchShape(double height) const
{
    const NotchRadii r = radii(height);
    return {r.top, r.bottom};
}

} // namespace orvi
