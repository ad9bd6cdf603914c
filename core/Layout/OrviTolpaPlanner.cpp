/*
 * Decides whether the mascot shows, which mode and pose it takes, how wide the closed pill is, and
 * where mascot and segment group sit inside it. The calls run in order: isOn feeds mode, the mode
 * drives image and layout, and islandSize picks this sizing or the plain island's. Active pills
 * are sized for a fixed 26 pt height. layout right-aligns the segment group, but never closer than
 * minGap to the mascot.
 */
#include "core/Layout/OrviTolpaPlanner.hpp"

#include "core/Layout/OrviTolpaMetrics.hpp"
#include "core/Shell/IslandGeometry.hpp"

#include <algorithm>

namespace orvi {

namespace {
// The height at which collapsedSize evaluates every height-dependent metric.
constexpr double capsuleHeight = 26;
constexpr double idleHeight = 24;
// The closed pill's widest size; collapsedSize applies this cap after the minimum width, so the
// cap wins.
constexpr double maxWidth = 200;
constexpr double segmentSpacing = 8;
} // namespace

bool OrviTolpaPlanner::isOn(bool enabled, bool assetsAvailable, bool isPill)
{
    return enabled && assetsAvailable && isPill;
}

// An empty list means idle, centred. Music anywhere in the list wins over every other segment.
OrviTolpaMode OrviTolpaPlanner::mode(bool tolpaOn, const QList<IslandSegment> &segments)
{
    if (!tolpaOn)
        return OrviTolpaMode::disabled;
    if (segments.isEmpty())
        return OrviTolpaMode::idleCentered;
    return OrviTolpaMetrics::hasMusic(segments) ? OrviTolpaMode::withMusic : OrviTolpaMode::withActivity;
}

std::optional<OrviTolpaImage> OrviTolpaPlanner::image(OrviTolpaMode mode)
{
    switch (mode) {
    case OrviTolpaMode::disabled:
        return std::nullopt;
    case OrviTolpaMode::withMusic:
        return OrviTolpaImage::headphones;
    case OrviTolpaMode::idleCentered:
    case OrviTolpaMode::withActivity:
        return OrviTolpaImage::looking;
    }
    // Reached only for a value outside the four enumerators.
    return std::nullopt;
}

// Spacing goes only between segments: music plus one other segment of width w totals (music + 4) +
// 8 + w.
double OrviTolpaPlanner::groupWidth(const QList<IslandSegment> &segments)
{
    double width = 0;
    for (qsizetype i = 0; i < segments.size(); ++i)
        width += OrviTolpaMetrics::segmentWidth(segments[i]) + (i > 0 ? segmentSpacing : 0);
    return width;
}

Size OrviTolpaPlanner::collapsedSize(const QList<IslandSegment> &segments)
{
    if (segments.isEmpty())
        return {OrviTolpaMetrics::idleWidth, idleHeight};
    // With music, e.g. group 20: 56.92 + 20 + 11 ≈ 87.92, raised to the 100 music minimum.
    const double width = OrviTolpaMetrics::reservedLeading(capsuleHeight, segments) + groupWidth(segments)
        + OrviTolpaMetrics::effectiveTrailingInset(segments);
    return {std::min(std::max(width, OrviTolpaMetrics::effectiveMinActiveWidth(segments)), maxWidth),
        capsuleHeight};
}

Size OrviTolpaPlanner::islandSize(const QList<IslandSegment> &segments, bool tolpaOn)
{
    return tolpaOn ? collapsedSize(segments) : IslandGeometry::collapsedSize(segments);
}

OrviTolpaLayout OrviTolpaPlanner::layout(OrviTolpaMode mode, const QList<IslandSegment> &segments, Size size)
{
    if (mode == OrviTolpaMode::disabled)
        return {OrviTolpaMode::disabled, size, {}, {}, std::nullopt};
    const double W = size.width;
    const double H = size.height;
    const Size mascot = OrviTolpaMetrics::tolpaSize(H);
    // The mascot's bottom sits verticalOffset below the pill's bottom: at H = 26 with overhang, y
    // = 26 − 25 + 2.5 = 3.5, so it ends 2.5 pt below.
    const double y = H - mascot.height + OrviTolpaMetrics::verticalOffset(H, OrviTolpaMetrics::pawStyle);

    if (mode == OrviTolpaMode::idleCentered)
        return {mode, size, {(W - mascot.width) / 2, y, mascot.width, mascot.height}, {}, image(mode)};

    const double x = OrviTolpaMetrics::effectiveLeadingInset(segments, H);
    const double group = groupWidth(segments);
    const double trailing = OrviTolpaMetrics::effectiveTrailingInset(segments);
    // The group starts right-aligned against the trailing inset, but is pushed right of the mascot
    // plus minGap when the pill is too narrow; the width is then clipped to what remains.
    const double contentX = std::max(x + mascot.width + OrviTolpaMetrics::minGap, W - trailing - group);
    double contentWidth = std::min(W - contentX, group);
    // A negative or NaN width, when the mascot alone fills the pill, becomes 0.
    if (!(contentWidth > 0))
        contentWidth = 0;
    return {mode, size, {x, y, mascot.width, mascot.height}, {contentX, 0, contentWidth, H}, image(mode)};
}

} // namespace orvi
