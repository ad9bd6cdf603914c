#pragma once

// One screen as the shell sees it, and the closed shape drawn on it.

#include "core/Geometry/Geometry.hpp"

#include <QString>
#include <optional>

namespace orvi {

enum class ShellStyle { notch, pill };

namespace ShellStyles {
QString rawValue(ShellStyle style);
std::optional<ShellStyle> fromRaw(const QString &raw);
// "Colada ao topo" (the notch shape, drawn flush with the top edge) or "Pílula".
QString title(ShellStyle style);
} // namespace ShellStyles

struct ScreenMetrics {
    Rect frame;
    Rect visibleFrame;
    double safeAreaTop = 0;
    std::optional<Rect> auxTopLeft;
    std::optional<Rect> auxTopRight;
    std::optional<double> statusBarThickness;

    bool hasNotch() const;
    std::optional<Rect> notchRect() const;
    double menuBarHeight(double fallback) const;

    // A desktop's top panel (the strip above the work area) keeps other windows out, unlike a menu
    // bar the island sits in: the shell's screen then starts below the panel and has no menu bar.
    // A work area that reaches the top, or lies beside the screen, leaves the screen whole.
    static ScreenMetrics belowTopPanel(const Rect &frame, const Rect &workArea);

    friend bool operator==(const ScreenMetrics &, const ScreenMetrics &) = default;
};

} // namespace orvi
