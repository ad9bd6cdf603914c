#pragma once

// Spacing of the open panel's dense content layout.

#include "core/Shell/NotchGeometry.hpp"

namespace orvi {

namespace DensePanelMetrics {

inline constexpr double sideInset = 7;
inline constexpr double bottomInset = 8;
inline constexpr double topPadding = 4;
inline constexpr double stackSpacing = 6;
inline constexpr double columnSpacing = 8;
inline constexpr double surfaceCornerRadius = 8;
inline constexpr double cardCornerRadius = 10;
inline constexpr double listColumnWidth = 200;

struct StripInsets {
    double leading = 0;
    double trailing = 0;
    friend bool operator==(const StripInsets &, const StripInsets &) = default;
};

// The horizontal inset of dense content inside a shape with these radii.
double contentSide(NotchRadii radii);

StripInsets tabStripInsets(NotchRadii radii, double capsuleInset);

} // namespace DensePanelMetrics

} // namespace orvi
