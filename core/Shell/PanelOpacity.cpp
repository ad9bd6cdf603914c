/*
 * Turns the opacity preference into the panel's effective opacity per style and phase, and formats
 * it as a percentage.
 */
#include "core/Shell/PanelOpacity.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

double PanelOpacity::minimum(ShellStyle style)
{
    return style == ShellStyle::pill ? pillMinimum : notchMinimum;
}

PanelOpacity::Range PanelOpacity::range(ShellStyle style)
{
    return {minimum(style), maximum};
}

double PanelOpacity::effective(double preference, ShellStyle style, bool expanded)
{
    // A collapsed panel, or a NaN or infinite preference, is fully opaque.
    if (!expanded || !std::isfinite(preference))
        return maximum;
    // Below the style's floor is raised to it, so a pill preference of 0.3 gives 0.5.
    const double value = std::max(preference, minimum(style));
    return value < maximum ? value : maximum;
}

double PanelOpacity::solidTopBand(double notchHeight, double fade)
{
    // A zero, negative or NaN height gives no band; a negative fade adds nothing, so 32 and 6 give
    // 38.
    if (!(notchHeight > 0) || !std::isfinite(notchHeight))
        return 0;
    return notchHeight + (fade > 0 ? fade : 0);
}

} // namespace orvi

namespace orvi {

QString PanelOpacity::percentText(double opacity)
{
    // lround absorbs float error: 0.57 × 100 is just under 57 and still rounds to 57.
    const double clamped = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0;
    return QString::number(static_cast<int>(std::lround(clamped * 100))) + QStringLiteral("%");
}

} // namespace orvi
