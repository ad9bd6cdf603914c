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

    friend bool operator==(const ScreenMetrics &, const ScreenMetrics &) = default;
};

} // namespace orvi
