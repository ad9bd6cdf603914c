#pragma once

// The notch outline for given radii, fitted to the rectangle it fills (view space, y downward).

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/NotchGeometry.hpp"

namespace orvi {

struct NotchShape {
    double top = 0;
    double bottom = 0;

    // The outline's key points moved to the rectangle's minimum corner; the drawing runs
    // start → (ear curve) → leftEarEnd → leftBodyBottom → (curve) → bottomLeftEnd →
    // bottomRightStart → (curve) → rightBodyBottom → rightBodyTop → (ear curve) → rightEarEnd,
    // then closes along the top edge.
    NotchKeyPoints pathPoints(const Rect &rect) const;

    friend bool operator==(const NotchShape &, const NotchShape &) = default;
};

} // namespace orvi
