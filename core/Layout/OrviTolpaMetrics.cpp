/*
 * Derives the mascot's size, insets, vertical placement and window extents from a pill height and,
 * where they differ for music, from the segment list. The mascot is the pill height minus
 * heightReduction tall, at least 1. scale maps the 96 image rows onto that height, and the width
 * is aspect times the height. Every effective* function picks the music variant as soon as music
 * is among the segments. The last two functions size the closed window so overhanging paws fit,
 * and find the bottom strip that must ignore the mouse.
 */
#include "core/Layout/OrviTolpaMetrics.hpp"

#include "core/Shell/IslandGeometry.hpp"

#include <algorithm>

namespace orvi {

namespace {
// Added only to the music segment in segmentWidth, so a music group is 4 pt wider with the mascot
// than in the plain island.
constexpr double musicExtraWidth = 4;
// Lets a window up to 0.5 pt taller than capsule plus extraBottom still count as closed in
// inertBottomStrip.
constexpr double openWindowSlack = 0.5;

// The mascot's height; a pill height that is not a number still gives 1.
double mascotHeight(double pillHeight)
{
    return std::max(1.0, pillHeight - OrviTolpaMetrics::heightReduction);
}
} // namespace

// Overhanging paws need 2.5 + 1 = 3.5 pt below the capsule; flush paws need none.
double OrviTolpaMetrics::windowExtraBottom(OrviTolpaPawStyle style)
{
    return style == OrviTolpaPawStyle::overhang ? pawOverhang + pawWindowSlack : 0;
}

double OrviTolpaMetrics::scale(double pillHeight)
{
    return mascotHeight(pillHeight) / imageRows;
}

Size OrviTolpaMetrics::tolpaSize(double pillHeight)
{
    const double u = mascotHeight(pillHeight);
    return {aspect * u, u};
}

// Moves the mascot left by its two transparent pixel columns so its visible pixels start 12 pt in;
// at pill height 26 that is 12 − 2 × 25/96 ≈ 11.48.
double OrviTolpaMetrics::musicLeadingInset(double pillHeight)
{
    return musicVisibleInset - tolpaAlphaLeftPx * scale(pillHeight);
}

bool OrviTolpaMetrics::hasMusic(const QList<IslandSegment> &segments)
{
    return segments.contains(IslandSegment::music);
}

double OrviTolpaMetrics::effectiveLeadingInset(const QList<IslandSegment> &segments, double pillHeight)
{
    return hasMusic(segments) ? musicLeadingInset(pillHeight) : leadingInset;
}

double OrviTolpaMetrics::effectiveTrailingInset(const QList<IslandSegment> &segments)
{
    return hasMusic(segments) ? musicTrailingInset : trailingInset;
}

double OrviTolpaMetrics::effectiveMinTrailingInset(const QList<IslandSegment> &segments)
{
    return hasMusic(segments) ? musicMinTrailingInset : minTrailingInset;
}

double OrviTolpaMetrics::effectiveGap(const QList<IslandSegment> &segments)
{
    return hasMusic(segments) ? musicGap : gap;
}

double OrviTolpaMetrics::effectiveMinActiveWidth(const QList<IslandSegment> &segments)
{
    return hasMusic(segments) ? minMusicActiveWidth : minActiveWidth;
}

double OrviTolpaMetrics::segmentWidth(IslandSegment segment)
{
    return IslandGeometry::segmentWidth(segment) + (segment == IslandSegment::music ? musicExtraWidth : 0);
}

// Overhang pushes the mascot a fixed 2.5 pt below the pill; flush pushes it down by the three rows
// under the fingertip row, so the fingertips meet the edge (26 pt pill: 3 × 25/96 ≈ 0.78).
double OrviTolpaMetrics::verticalOffset(double pillHeight, OrviTolpaPawStyle style)
{
    if (style == OrviTolpaPawStyle::overhang)
        return pawOverhang;
    return scale(pillHeight) * (imageRows - fingertipRow);
}

// The image row that lands on the pill's bottom edge. At 26 pt, overhang gives (25 − 2.5) /
// (25/96) = 86.4 and flush gives exactly 93, the fingertip row.
double OrviTolpaMetrics::cutRow(double pillHeight, OrviTolpaPawStyle style)
{
    return (mascotHeight(pillHeight) - verticalOffset(pillHeight, style)) / scale(pillHeight);
}

// How far the fingertips hang below the pill; at 26 pt, overhang gives 2.5 − 0.78 ≈ 1.72, and
// flush is clamped to 0.
double OrviTolpaMetrics::fingertipOverhang(double pillHeight, OrviTolpaPawStyle style)
{
    return std::max(0.0, verticalOffset(pillHeight, style) - (imageRows - fingertipRow) * scale(pillHeight));
}

// Width in front of the segments with the plain insets, whatever the segments: 23.4375 + 18 + 28 ≈
// 69.44 at 26 pt.
double OrviTolpaMetrics::reservedLeading(double pillHeight)
{
    return aspect * mascotHeight(pillHeight) + leadingInset + gap;
}

// With music at 26 pt: 11.48 + 23.44 + 22 ≈ 56.92.
double OrviTolpaMetrics::reservedLeading(double pillHeight, const QList<IslandSegment> &segments)
{
    return effectiveLeadingInset(segments, pillHeight) + aspect * mascotHeight(pillHeight)
        + effectiveGap(segments);
}

double OrviTolpaMetrics::minReservedLeading(double pillHeight)
{
    return aspect * mascotHeight(pillHeight) + leadingInset + minGap;
}

// The space between capsule and screen edge caps the extension, so a capsule 2 pt above screenMinY
// grows by only 2, not 3.5.
Rect OrviTolpaMetrics::collapsedWindowFrame(const Rect &capsule, double extraBottom, double screenMinY)
{
    double extension = std::min(extraBottom, capsule.minY() - screenMinY);
    // A negative or NaN extension, for a capsule already past screenMinY, leaves the capsule frame
    // unchanged.
    if (!(extension > 0))
        extension = 0;
    return {capsule.minX(), capsule.minY() - extension, capsule.width, capsule.height + extension};
}

double OrviTolpaMetrics::inertBottomStrip(double windowHeight, double capsuleHeight, double extraBottom)
{
    // No extra bottom, or a window taller than the closed one (e.g. above 26 + 3.5 + 0.5), means
    // open or never extended.
    if (!(extraBottom > 0) || windowHeight > capsuleHeight + extraBottom + openWindowSlack)
        return 0;
    return std::max(0.0, windowHeight - capsuleHeight);
}

} // namespace orvi
