#pragma once

// The closed island of a pill-style screen: which segments it shows, its size, its closed and
// open frames and hover zone, the menu bar's height, and when the mouse has left the open panel.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/IslandActivity.hpp"
#include "core/Shell/ScreenMetrics.hpp"

#include <QList>
#include <QString>

namespace orvi {

struct IslandFrames {
    Rect collapsed;
    Rect expanded;
    Rect hoverZone;
    friend bool operator==(const IslandFrames &, const IslandFrames &) = default;
};

namespace IslandGeometry {

struct MenuBarReading {
    double height = 0;
    QString source; // where the height came from, for diagnostics
    friend bool operator==(const MenuBarReading &, const MenuBarReading &) = default;
};

inline constexpr Size idleSize {90, 24};
inline constexpr double activeHeight = 26;
inline constexpr double minActiveWidth = 120;
inline constexpr double maxActiveWidth = 200;
inline constexpr double contentPadding = 14;
inline constexpr double segmentSpacing = 8;
inline constexpr double musicInnerSpacing = 5;
inline constexpr double collapsedCornerRadius = 15;
inline constexpr double expandedCornerRadius = 26;
inline constexpr double fallbackMenuBarHeight = 24;
inline constexpr double plausibleMenuBarMin = 18;
inline constexpr double plausibleMenuBarMax = 60;
inline constexpr double belowNotchGap = 4;
inline constexpr double screenMargin = 8;
inline constexpr double exitSlack = 8;

double segmentWidth(IslandSegment segment);

QList<IslandSegment> visibleSegments(const IslandActivity &activity, bool tolpa);
// Without the mascot; with it, the mascot's layout sizes the island.
Size collapsedSize(const QList<IslandSegment> &segments);
MenuBarReading menuBarReading(const ScreenMetrics &screen);

// From the screen's top edge to the top of the closed island.
double topOffset(const ScreenMetrics &screen, double collapsedHeight);

IslandFrames frames(const ScreenMetrics &screen, Size expandedSize, Size collapsedSize);

Rect clamp(const Rect &rect, const Rect &bounds);

// Above the panel the inside area reaches one point past the screen's top edge, so a mouse
// pressed against the top never counts as gone. Its edges count as inside.
Rect expandedInsideArea(const Rect &expanded, const Rect &screenFrame, double slack);
bool isOutsideExpanded(Point mouse, const Rect &expanded, const Rect &screenFrame, double slack);

} // namespace IslandGeometry

} // namespace orvi
