#pragma once

// The mascot's fixed measures and the sizes derived from a pill height. Lengths in points; the
// image is 96 pixel rows high.

#include "core/Geometry/Geometry.hpp"
#include "core/Layout/OrviTolpaMode.hpp"
#include "core/Shell/IslandActivity.hpp"

#include <QList>

namespace orvi {

namespace OrviTolpaMetrics {

inline constexpr double aspect = 0.9375;
inline constexpr double leadingInset = 18;
inline constexpr double trailingInset = 22;
inline constexpr double gap = 28;
inline constexpr double musicTrailingInset = 11;
inline constexpr double musicVisibleInset = 12;
inline constexpr double tolpaAlphaLeftPx = 2;
inline constexpr double tolpaAlphaRightPx = 2;
inline constexpr double musicGroupTrailingSlack = 1;
inline constexpr double musicMinTrailingInset = 11;
inline constexpr double musicGap = 22;
inline constexpr double minGap = 10;
inline constexpr double minTrailingInset = 14;
inline constexpr double musicInnerSpacing = 9;
inline constexpr double heightReduction = 1;
inline constexpr OrviTolpaPawStyle pawStyle = OrviTolpaPawStyle::overhang;
inline constexpr double pawOverhang = 2.5;
inline constexpr double pawWindowSlack = 1;
inline constexpr double pawSplitRow = 80;
inline constexpr double imageRows = 96;
inline constexpr double fingertipRow = 93;
inline constexpr double idleWidth = 64;
inline constexpr double minActiveWidth = 130;
inline constexpr double minMusicActiveWidth = 100;

double windowExtraBottom(OrviTolpaPawStyle style);
double scale(double pillHeight);
Size tolpaSize(double pillHeight);
double musicLeadingInset(double pillHeight);
bool hasMusic(const QList<IslandSegment> &segments);
double effectiveLeadingInset(const QList<IslandSegment> &segments, double pillHeight);
double effectiveTrailingInset(const QList<IslandSegment> &segments);
double effectiveMinTrailingInset(const QList<IslandSegment> &segments);
double effectiveGap(const QList<IslandSegment> &segments);
double effectiveMinActiveWidth(const QList<IslandSegment> &segments);
double segmentWidth(IslandSegment segment);
double verticalOffset(double pillHeight, OrviTolpaPawStyle style);
double cutRow(double pillHeight, OrviTolpaPawStyle style);
double fingertipOverhang(double pillHeight, OrviTolpaPawStyle style);
double reservedLeading(double pillHeight);
double reservedLeading(double pillHeight, const QList<IslandSegment> &segments);
double minReservedLeading(double pillHeight);

// The closed window reaches below the capsule so the paws are not cut off, but never below the
// screen's bottom.
Rect collapsedWindowFrame(const Rect &capsule, double extraBottom, double screenMinY);

// The strip under the capsule that must ignore the mouse; 0 while the window is open.
double inertBottomStrip(double windowHeight, double capsuleHeight, double extraBottom);

} // namespace OrviTolpaMetrics

} // namespace orvi
