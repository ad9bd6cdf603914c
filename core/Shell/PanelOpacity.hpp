#pragma once

// The open panel's background opacity from the user's preference, and the solid band kept
// under the camera housing.

#include "core/Shell/ScreenMetrics.hpp"

#include <QString>

namespace orvi {

namespace PanelOpacity {

inline constexpr double notchMinimum = 0.6;
inline constexpr double pillMinimum = 0.5;
inline constexpr double maximum = 1.0;

struct Range {
    double lower = 0;
    double upper = 0;
    friend bool operator==(const Range &, const Range &) = default;
};

double minimum(ShellStyle style);
Range range(ShellStyle style);

// The closed pill is always fully opaque; only the open panel follows the preference.
double effective(double preference, ShellStyle style, bool expanded);

double solidTopBand(double notchHeight, double fade);

// The opacity as the settings show it beside its slider: a rounded whole percentage (0.57 gives
// "57%", never "56%"); a non-finite value shows as "100%".
QString percentText(double opacity);

} // namespace PanelOpacity

} // namespace orvi
