#pragma once

// The outline around the camera housing: a body with rounded bottom corners whose top corners
// flare out into ears that meet the screen's top edge.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/ScreenMetrics.hpp"

namespace orvi {

struct NotchRadii {
    double top = 0;
    double bottom = 0;
    friend bool operator==(const NotchRadii &, const NotchRadii &) = default;
};

// In the shape's own space: origin at its top-left corner, y growing downward.
struct NotchKeyPoints {
    Point start;
    Point leftEarEnd;
    Point leftEarControl;
    Point leftBodyBottom;
    Point bottomLeftEnd;
    Point bottomLeftControl;
    Point bottomRightStart;
    Point rightBodyBottom;
    Point bottomRightControl;
    Point rightBodyTop;
    Point rightEarEnd;
    Point rightEarControl;
    friend bool operator==(const NotchKeyPoints &, const NotchKeyPoints &) = default;
};

struct NotchInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    friend bool operator==(const NotchInsets &, const NotchInsets &) = default;
};

namespace NotchGeometry {

inline constexpr double contentPadding = 12;
inline constexpr double denseSidePadding = 7;
inline constexpr double denseBottomPadding = 8;

NotchRadii radii(ShellStyle style, bool expanded);

// Radii scaled down together so that they fit the size; their ratio stays the same.
NotchRadii clamped(Size size, double top, double bottom);

NotchKeyPoints keyPoints(Size size, double top, double bottom);

// The body widened by the ear radius on both sides, pushed back inside `within` horizontally.
Rect windowFrame(const Rect &body, double topRadius, const Rect &within);

NotchInsets contentInsets(NotchRadii radii, double topInset);
NotchInsets denseContentInsets(NotchRadii radii, double topInset);

} // namespace NotchGeometry

} // namespace orvi
