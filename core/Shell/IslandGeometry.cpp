/*
 * Sizes and places the closed island and its open panel. visibleSegments picks the active segments
 * that fit, and collapsedSize totals their widths. frames centres both rectangles below the
 * screen's top edge, using menuBarReading and topOffset, and ActivationZone supplies the hover
 * area. Y grows upward here, so a rectangle's top is its maxY.
 */
#include "core/Shell/IslandGeometry.hpp"

#include "core/Shell/ActivationZone.hpp"
#include "core/Shell/ScreenDebugFormatter.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Running width before any segment: the padding alone, or the mascot's reserved room.
constexpr double baseRunningWidth = 28;
constexpr double tolpaRunningWidth = 65.4375;
constexpr double tolpaMusicExtra = 4;

bool plausible(double height)
{
    return height >= IslandGeometry::plausibleMenuBarMin && height <= IslandGeometry::plausibleMenuBarMax;
}
} // namespace

double IslandGeometry::segmentWidth(IslandSegment segment)
{
    switch (segment) {
    case IslandSegment::music:
        return 40;
    case IslandSegment::pomodoro:
        return 52;
    case IslandSegment::meeting:
        return 72;
    case IslandSegment::caffeine:
        return 16;
    }
    return 0;
}

QList<IslandSegment> IslandGeometry::visibleSegments(const IslandActivity &activity, bool tolpa)
{
    QList<IslandSegment> taken;
    double running = tolpa ? tolpaRunningWidth : baseRunningWidth;
    for (const IslandSegment segment : IslandSegments::allCases()) {
        if (!activity.isActive(segment))
            continue;
        double cost = segmentWidth(segment);
        if (tolpa && segment == IslandSegment::music)
            cost += tolpaMusicExtra;
        if (!taken.isEmpty())
            cost += segmentSpacing;
        // A segment that does not fit is skipped without ending the loop, so a later, narrower one
        // can still be taken. Example with no mascot and all four active: 28+40 gives 68, +8+52
        // gives 128, meeting would reach 208 and is dropped, and caffeine gives 152.
        if (running + cost <= maxActiveWidth) {
            taken.append(segment);
            running += cost;
        }
    }
    return taken;
}

Size IslandGeometry::collapsedSize(const QList<IslandSegment> &segments)
{
    if (segments.isEmpty())
        return idleSize;
    // The width is the padding on both sides, each segment's width and one spacing between
    // neighbours, clamped to 120..200. Music plus caffeine gives 28+40+8+16=92, which is raised to
    // 120.
    double width = 2 * contentPadding;
    for (qsizetype i = 0; i < segments.size(); ++i)
        width += segmentWidth(segments[i]) + (i > 0 ? segmentSpacing : 0);
    return {std::min(std::max(width, minActiveWidth), maxActiveWidth), activeHeight};
}

IslandGeometry::MenuBarReading IslandGeometry::menuBarReading(const ScreenMetrics &screen)
{
    // The bar's height is the gap between the tops of the frame and the visible frame. If that gap
    // is outside 18..60, the code falls back to the status bar thickness, then the top safe area,
    // then 24, and each fallback's text carries the rejected gap.
    const double d = screen.frame.maxY() - screen.visibleFrame.maxY();
    if (plausible(d))
        return {d, u"área visível"_s};
    const QString gave = u" (área visível deu "_s + ScreenDebugFormatter::number(d) + u")"_s;
    if (screen.statusBarThickness && plausible(*screen.statusBarThickness))
        return {*screen.statusBarThickness, u"altura da barra de status"_s + gave};
    if (plausible(screen.safeAreaTop))
        return {screen.safeAreaTop, u"margem segura do topo"_s + gave};
    return {fallbackMenuBarHeight,
        u"padrão "_s + ScreenDebugFormatter::number(fallbackMenuBarHeight) + u" px"_s + gave};
}

double IslandGeometry::topOffset(const ScreenMetrics &screen, double collapsedHeight)
{
    // The island is centred in the menu bar and never placed above the top edge. When there is a
    // top safe area, any offset not already past safeAreaTop + belowNotchGap becomes exactly that
    // value. Example: bar 32 and height 26 give a centred offset of 3; with a safe area of 32 the
    // result is 36.
    const double centred = std::max(menuBarReading(screen).height / 2 - collapsedHeight / 2, 0.0);
    const double s = screen.safeAreaTop;
    if (s > 0 && centred <= s + belowNotchGap)
        return s + belowNotchGap;
    return centred;
}

IslandFrames IslandGeometry::frames(const ScreenMetrics &screen, Size expandedSize, Size closedSize)
{
    const Rect &s = screen.frame;
    // Both frames hang the same offset t below the top edge. The room left keeps screenMargin
    // clear and is at least 1.
    const double h = std::min(menuBarReading(screen).height, closedSize.height);
    const double t = topOffset(screen, h);
    const double availableWidth = std::max(s.width - 2 * screenMargin, 1.0);
    const double availableHeight = std::max(s.height - t - screenMargin, 1.0);

    const double closedWidth = std::min(availableWidth, closedSize.width);
    const double closedHeight = std::min(availableHeight, h);
    const Rect collapsed
        = clamp({s.midX() - closedWidth / 2, s.maxY() - t - closedHeight, closedWidth, closedHeight}, s);

    // The open panel is never smaller than the closed island unless the available room runs out.
    const double openWidth = std::min(availableWidth, std::max(expandedSize.width, collapsed.width));
    const double openHeight = std::min(availableHeight, std::max(expandedSize.height, collapsed.height));
    const Rect expanded
        = clamp({s.midX() - openWidth / 2, s.maxY() - t - openHeight, openWidth, openHeight}, s);

    return {collapsed, expanded, ActivationZone::make(collapsed, s).rect};
}

// Shrinks the rectangle to fit the bounds, then slides it back inside on each axis.
Rect IslandGeometry::clamp(const Rect &rect, const Rect &bounds)
{
    const double w = std::min(bounds.width, rect.width);
    const double x = std::max(bounds.minX(), std::min(bounds.maxX() - w, rect.minX()));
    const double h = std::min(bounds.height, rect.height);
    const double y = std::max(bounds.minY(), std::min(bounds.maxY() - h, rect.minY()));
    return {x, y, w, h};
}

Rect IslandGeometry::expandedInsideArea(const Rect &expanded, const Rect &screenFrame, double slack)
{
    const Rect r = expanded.insetBy(-slack, -slack);
    const double top = std::max(r.maxY(), screenFrame.maxY() + 1);
    return {r.minX(), r.minY(), r.maxX() - r.minX(), top - r.minY()};
}

bool IslandGeometry::isOutsideExpanded(
    Point mouse, const Rect &expanded, const Rect &screenFrame, double slack)
{
    const Rect r = expandedInsideArea(expanded, screenFrame, slack);
    const bool inside
        = mouse.x >= r.minX() && mouse.x <= r.maxX() && mouse.y >= r.minY() && mouse.y <= r.maxY();
    return !inside;
}

} // namespace orvi
