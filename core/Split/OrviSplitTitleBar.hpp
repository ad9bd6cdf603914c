#pragma once

// Whether a press grabs a window by its title bar: near the window's top edge, or on an element
// whose role is a title bar's. Window coordinates (y down).

#include <QSet>
#include <QString>
#include <optional>

namespace orvi::OrviSplitTitleBar {

inline constexpr double grabDepth = 40;
const QSet<QString> &titleRoles();

bool isGrabZone(const std::optional<QString> &role, double pointY, std::optional<double> windowTopY);

} // namespace orvi::OrviSplitTitleBar
