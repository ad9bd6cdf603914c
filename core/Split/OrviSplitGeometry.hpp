#pragma once

// Where each layout puts a window, the flips between the shell's coordinates (origin bottom-left
// of the primary screen, y up) and the window coordinates (origin top-left, y down), the anchor
// standing for the pill at the top of a screen, and the snap animation's easing.

#include "core/Split/OrviSplitLayout.hpp"

namespace orvi::OrviSplitGeometry {

inline constexpr double centeredWidthFraction = 0.5;
inline constexpr double centeredHeightFraction = 0.6;
inline constexpr double centeredMinWidth = 640;
inline constexpr double centeredMinHeight = 420;

// The window frame of a layout, in the coordinates of `visible` (a screen's visible frame).
Rect frame(OrviSplitLayout layout, const Rect &visible);

// The flip is its own inverse: both names do the same.
Rect axToCocoa(const Rect &rect, double primaryHeight);
Rect cocoaToAX(const Rect &rect, double primaryHeight);
Point cocoaPointToAX(Point point, double primaryHeight);

// Centred on the screen's top edge: `notchWidth` wide (200 when not positive), `topHeight` high
// (at least 24). Shell coordinates.
Rect anchor(const Rect &screenFrame, double notchWidth, double topHeight);

// What of a screen's visible frame a placed window takes: all of it below the anchor, so that no
// window's title bar lies under the pill. Shell coordinates.
Rect belowAnchor(const Rect &visible, const Rect &anchor);

// Cubic ease-out: 0 up to t = 0, 1 from t = 1.
double easeOut(double t);
// Each field from + t × (to − from); t is not clamped.
Rect interpolate(const Rect &from, const Rect &to, double t);

} // namespace orvi::OrviSplitGeometry
