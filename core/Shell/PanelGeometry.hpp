#pragma once

// The closed and open window rectangles of a notch-style screen, its default style and the
// content's top inset.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/ScreenMetrics.hpp"

namespace orvi {

namespace PanelGeometry {

// The widest a module's compact leading or trailing view may make the closed shape, per side.
inline constexpr double maxCompactSide = 120;

struct Frames {
    Rect collapsed;
    Rect expanded;
    friend bool operator==(const Frames &, const Frames &) = default;
};

Frames frames(ShellStyle style, const ScreenMetrics &screen, Size expandedSize, Size pillSize,
    double compactLeading, double compactTrailing);

double pillHeight(const ScreenMetrics &screen, double preferred);

ShellStyle defaultStyle(const ScreenMetrics &screen);

double contentTopInset(ShellStyle style, const ScreenMetrics &screen);

} // namespace PanelGeometry

} // namespace orvi
