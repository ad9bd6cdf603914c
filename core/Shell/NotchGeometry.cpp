/*
 * Computes the notch outline and its spacing. It covers fixed radii per shell style and state,
 * radii scaled to fit a size, the twelve points tracing the outline, a window frame widened for
 * the ears, and content insets that keep content clear of the curves.
 */
#include "core/Shell/NotchGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
double usableRadius(double radius)
{
    // NaN, infinite, zero and negative radii all become 0.
    return std::isfinite(radius) && radius > 0 ? radius : 0;
}
} // namespace

NotchRadii NotchGeometry::radii(ShellStyle style, bool expanded)
{
    if (style == ShellStyle::notch)
        return expanded ? NotchRadii {19, 24} : NotchRadii {6, 14};
    return expanded ? NotchRadii {10, 22} : NotchRadii {4, 10};
}

NotchRadii NotchGeometry::clamped(Size size, double top, double bottom)
{
    // A size that is negative, or not a number at all, leaves no room for any radius.
    const bool noRoom = !(size.width >= 0) || !(size.height >= 0);
    // Together the radii may span at most half the width and the full height. Example: a 20x30
    // size with radii 19 and 24 gives a limit of 10 and a factor of 10/43, so about 4.42 and 5.58.
    const double limit = noRoom ? 0 : std::min(size.width / 2, size.height);
    const double t = usableRadius(top);
    const double b = usableRadius(bottom);
    const double sum = t + b;
    if (sum > 0 && sum > limit) {
        const double factor = limit / sum;
        return {t * factor, b * factor};
    }
    return {t, b};
}

NotchKeyPoints NotchGeometry::keyPoints(Size size, double top, double bottom)
{
    const NotchRadii r = clamped(size, top, bottom);
    const double t = r.top;
    const double b = r.bottom;
    const double w = std::max(size.width, 0.0);
    const double h = std::max(size.height, 0.0);
    // The ears curve inward by t from the top corners, and the bottom corners round by b. Negative
    // widths and heights count as zero.
    return {
        .start = {0, 0},
        .leftEarEnd = {t, t},
        .leftEarControl = {t, 0},
        .leftBodyBottom = {t, h - b},
        .bottomLeftEnd = {t + b, h},
        .bottomLeftControl = {t, h},
        .bottomRightStart = {w - t - b, h},
        .rightBodyBottom = {w - t, h - b},
        .bottomRightControl = {w - t, h},
        .rightBodyTop = {w - t, t},
        .rightEarEnd = {w, 0},
        .rightEarControl = {w - t, 0},
    };
}

Rect NotchGeometry::windowFrame(const Rect &body, double topRadius, const Rect &within)
{
    const double r = usableRadius(topRadius);
    const double width = std::min(within.width, body.width + 2 * r);
    // Only x and width change; the frame keeps the body's y and height.
    const double x = std::max(within.minX(), std::min(within.maxX() - width, body.minX() - r));
    return {x, body.minY(), width, body.height};
}

NotchInsets NotchGeometry::contentInsets(NotchRadii radii, double topInset)
{
    const double side = std::max(radii.top, 0.0) + contentPadding;
    // The bottom inset is three quarters of the bottom radius, never less than the padding.
    const double bottom = radii.bottom >= 0 ? std::max(radii.bottom * 0.75, contentPadding) : contentPadding;
    return {std::max(topInset, 0.0), side, bottom, side};
}

NotchInsets NotchGeometry::denseContentInsets(NotchRadii radii, double topInset)
{
    const double side = std::max(radii.top, 0.0) + denseSidePadding;
    return {std::max(topInset, 0.0), side, denseBottomPadding, side};
}

} // namespace orvi
