#pragma once

// The layout tray's fixed metrics, its frame hanging from an anchor, its four thumbnails and which
// thumbnail a point is over. Shell coordinates (origin bottom-left, y up).

#include "core/Split/OrviSplitLayout.hpp"

#include <array>
#include <optional>

namespace orvi::OrviSplitTray {

inline constexpr double pillAnchorWidth = 200;
inline constexpr double minAnchorHeight = 24;
inline constexpr double thumbWidth = 150;
inline constexpr double thumbHeight = 94;
inline constexpr double thumbSpacing = 20;
inline constexpr double thumbCornerRadius = 10;
inline constexpr double thumbInset = 6;
inline constexpr double layoutCornerRadius = 5;
inline constexpr double labelGap = 8;
inline constexpr double labelHeight = 16;
inline constexpr double labelFontSize = 12;
inline constexpr double sidePadding = 40;
inline constexpr double bottomPadding = 22;
inline constexpr double topGap = 10;
inline constexpr double hitSlop = 10;

inline constexpr double width = 2 * sidePadding + 4 * thumbWidth + 3 * thumbSpacing;
double height(double anchorHeight);

Rect frame(const Rect &anchor);
// In the order of the layouts.
std::array<Rect, 4> thumbnailFrames(const Rect &tray, double anchorHeight);
// The thumbnail whose hover area (the thumbnail and its label, widened by the slop) holds the point.
std::optional<OrviSplitLayout> hitTest(Point point, const Rect &tray, double anchorHeight);

// Where a thumbnail draws its layout inside `inner` (y down from the thumbnail's top-left), moved
// in by `inset`; the two halves leave a gap of half the inset between them.
Rect layoutRect(OrviSplitLayout layout, Size inner, double inset);

} // namespace orvi::OrviSplitTray
