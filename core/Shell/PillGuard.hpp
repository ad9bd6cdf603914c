#pragma once

// The reasons that keep a screen's pill from being created or shown.

#include "core/Geometry/Geometry.hpp"

#include <QStringList>
#include <optional>

namespace orvi {

struct PillGuardInput {
    bool panelCreated = false;
    std::optional<Rect> collapsedFrame;
    Rect screenFrame;
    bool orderedFront = false;
    bool hiddenByUser = false;
    bool hiddenByFullScreen = false;
    bool hideInFullScreenPref = false;
    bool hiddenByMissionControl = false;
    friend bool operator==(const PillGuardInput &, const PillGuardInput &) = default;
};

namespace PillGuard {

// Empty when nothing blocks.
QStringList blockers(const PillGuardInput &input);

// The guard's reasons with the two checks only the shell can make: whether the shown window
// lies inside its screen, and whether the display-target choice left the screen out on purpose.
QStringList screenBlockers(
    const PillGuardInput &input, bool shownWindowOutsideScreen, bool outsideDisplayTarget);

} // namespace PillGuard

} // namespace orvi
