/*
 * Pure rectangle math for placing windows. A layout's frame is carved from a visible frame after
 * it is standardized. Rects are flipped between the y-up shell coordinates and the y-down window
 * coordinates. An anchor rect stands for the pill at a screen's top, the area below it is what a
 * window may take, and the snap animation is eased and interpolated.
 */
#include "core/Split/OrviSplitGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
Rect standardized(const Rect &r)
{
    // Rebuilt from the min and max edges, so the width and height become the distances between
    // those edges.
    return {r.minX(), r.minY(), r.maxX() - r.minX(), r.maxY() - r.minY()};
}
} // namespace

Rect OrviSplitGeometry::frame(OrviSplitLayout layout, const Rect &visible)
{
    const Rect v = standardized(visible);
    switch (layout) {
    case OrviSplitLayout::leftHalf:
        // Flooring keeps both halves the same whole width. With x 0 and width 1441, the left half
        // is 720 wide; the right half starts at 1441 − 720 = 721, so a one-point column between
        // them stays empty.
        return {v.x, v.y, std::floor(v.width * 0.5), v.height};
    case OrviSplitLayout::rightHalf: {
        const double width = std::floor(v.width * 0.5);
        return {v.maxX() - width, v.y, width, v.height};
    }
    case OrviSplitLayout::maximize:
        return v;
    case OrviSplitLayout::centered: {
        // The fraction is rounded, raised to the minimum and then capped at the screen. Widths
        // 1440, 1000 and 600 give 720, 640 and 600.
        const double w
            = std::min(std::max(std::round(v.width * centeredWidthFraction), centeredMinWidth), v.width);
        const double h
            = std::min(std::max(std::round(v.height * centeredHeightFraction), centeredMinHeight), v.height);
        // The origin is rounded too, so the centred frame lands on whole points.
        return {std::round(v.midX() - w * 0.5), std::round(v.midY() - h * 0.5), w, h};
    }
    }
    // Reached only for a value outside the four cases; the whole visible frame is used.
    return v;
}

Rect OrviSplitGeometry::axToCocoa(const Rect &rect, double primaryHeight)
{
    // Flipping measures from the other edge. With primaryHeight 900, a rect at y 0 and height 100
    // becomes y 800.
    return {rect.x, primaryHeight - (rect.y + rect.height), rect.width, rect.height};
}

Rect OrviSplitGeometry::cocoaToAX(const Rect &rect, double primaryHeight)
{
    return axToCocoa(rect, primaryHeight);
}

Point OrviSplitGeometry::cocoaPointToAX(Point point, double primaryHeight)
{
    return {point.x, primaryHeight - point.y};
}

Rect OrviSplitGeometry::anchor(const Rect &screenFrame, double notchWidth, double topHeight)
{
    const double width = notchWidth > 0 ? notchWidth : 200;
    const double height = topHeight > 24 ? topHeight : 24;
    return {screenFrame.midX() - width * 0.5, screenFrame.maxY() - height, width, height};
}

Rect OrviSplitGeometry::belowAnchor(const Rect &visible, const Rect &anchor)
{
    // The anchor reaches into the visible frame only if its bottom is below the frame's top and it
    // overlaps horizontally.
    const bool hangsIn
        = anchor.minY() < visible.maxY() && anchor.maxX() > visible.minX() && anchor.minX() < visible.maxX();
    if (!hangsIn)
        return visible;
    // The height stops at the anchor's bottom and never goes below 0 when the anchor is lower than
    // the frame.
    return {visible.minX(), visible.minY(), visible.maxX() - visible.minX(),
        std::max(0.0, anchor.minY() - visible.minY())};
}

double OrviSplitGeometry::easeOut(double t)
{
    // A negative t gives u = 1, so the result is 0. A t above 1 is clamped, so the result is 1.
    // For t = 0.5, 1 − 0.125 = 0.875.
    const double u = t >= 0 ? 1 - std::min(t, 1.0) : 1;
    return 1 - u * u * u;
}

Rect OrviSplitGeometry::interpolate(const Rect &from, const Rect &to, double t)
{
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
        from.width + t * (to.width - from.width), from.height + t * (to.height - from.height)};
}

} // namespace orvi
