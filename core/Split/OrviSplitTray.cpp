/*
 * Computes the tray's frame from an anchor, the four thumbnail frames inside it, and which
 * thumbnail a point falls on. `hitTest` rebuilds the thumbnail frames each call, so it needs the
 * same anchor height that sized the tray. `layoutRect` draws a layout's unit rect inside a
 * thumbnail.
 */
#include "core/Split/OrviSplitTray.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

double OrviSplitTray::height(double anchorHeight)
{
    return anchorHeight + topGap + thumbHeight + labelGap + labelHeight + bottomPadding;
}

Rect OrviSplitTray::frame(const Rect &anchor)
{
    const double h = height(anchor.height);
    // The tray is centred on the anchor and hangs down from the anchor's top edge, so its upper
    // part covers the anchor itself.
    return {std::round(anchor.midX() - width / 2), anchor.maxY() - h, width, h};
}

std::array<Rect, 4> OrviSplitTray::thumbnailFrames(const Rect &tray, double anchorHeight)
{
    std::array<Rect, 4> frames;
    // In y-up coordinates, the thumbnail row sits below the anchor area and the top gap.
    const double y = tray.maxY() - anchorHeight - topGap - thumbHeight;
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = {
            tray.minX() + sidePadding + double(i) * (thumbWidth + thumbSpacing), y, thumbWidth, thumbHeight};
    return frames;
}

std::optional<OrviSplitLayout> OrviSplitTray::hitTest(Point point, const Rect &tray, double anchorHeight)
{
    const std::array<Rect, 4> frames = thumbnailFrames(tray, anchorHeight);
    const QList<OrviSplitLayout> layouts = OrviSplitLayouts::allCases();
    const double label = labelGap + labelHeight;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Rect &f = frames[i];
        // The label sits under the thumbnail, which is lower y here, so the hover area extends
        // downward by the label's height plus the slop on every side.
        const Rect area {f.minX() - hitSlop, f.minY() - label - hitSlop, f.width + 2 * hitSlop,
            f.height + label + 2 * hitSlop};
        if (area.contains(point))
            return layouts.at(qsizetype(i));
    }
    return std::nullopt;
}

Rect OrviSplitTray::layoutRect(OrviSplitLayout layout, Size inner, double inset)
{
    const Rect u = OrviSplitLayouts::unitRect(layout);
    const Rect r {inset + inner.width * u.x, inset + inner.height * u.y, inner.width * u.width,
        inner.height * u.height};
    // Only the two halves are 0.5 wide. Each gives up half the inset: the left half from its right
    // edge, and the right half (x > 0) by moving its left edge.
    const double gap = u.width == 0.5 ? inset * 0.5 : 0;
    return {u.x > 0 ? r.x + gap : r.x, r.y, std::max(r.width - gap, 0.0), r.height};
}

} // namespace orvi
