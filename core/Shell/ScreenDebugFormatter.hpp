#pragma once

// The one-line description of a screen and its panel, and the number and rectangle texts
// that every shell diagnostic line shares.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/ScreenMetrics.hpp"

#include <QString>
#include <optional>

namespace orvi {

// Rectangles in the desktop's coordinates: from the primary screen's top-left, y down.
struct ScreenDebugSnapshot {
    QString name;
    Rect frame;
    Rect visibleFrame;
    double safeAreaTop = 0;
    double scale = 1;
    bool hasNotch = false;
    ShellStyle effectiveStyle = ShellStyle::pill;
    bool isNotchFallback = false;
    bool panelExists = false;
    bool panelShown = false;
    bool panelVisible = false;
    std::optional<Rect> panelFrame;
    std::optional<Rect> zone;
    bool hiddenByFullScreen = false;
    bool hiddenByUser = false;
    friend bool operator==(const ScreenDebugSnapshot &, const ScreenDebugSnapshot &) = default;
};

namespace ScreenDebugFormatter {

// A whole value as an integer ("24", "-3"), anything else with one decimal ("37.5"), never
// through the process locale.
QString number(double value);

// "x=0 y=0 1512x982"
QString rectText(const Rect &rect);

// "sim" or "não".
QString yesNo(bool value);

QString line(const ScreenDebugSnapshot &snapshot);

} // namespace ScreenDebugFormatter

} // namespace orvi
