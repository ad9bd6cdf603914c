#pragma once

// The closed shape of one screen's panel: its own override, else the general mode.

#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/ShellPreferences.hpp"
#include "core/Shell/StyleReason.hpp"

namespace orvi::ShellModeResolver {

ShellStyle style(const ScreenMetrics &screen, const QString &screenKey, const ShellPreferences &preferences);

// Why the screen got its style; follows the same precedence as style().
StyleReason reason(
    const ScreenMetrics &screen, const QString &screenKey, const ShellPreferences &preferences);

// True when the notch shape is drawn on a screen without a camera housing.
bool isNotchFallback(ShellStyle style, const ScreenMetrics &screen);

} // namespace orvi::ShellModeResolver
