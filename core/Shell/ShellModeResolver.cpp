/*
 * Picks a screen's closed style, and the reason for it, with one precedence. A per-screen override
 * found by screen key comes first, then a fixed general mode, then the automatic choice from
 * hasNotch(). style() and reason() repeat this order, so a change to one must be made in the other
 * too.
 */
#include "core/Shell/ShellModeResolver.hpp"

namespace orvi::ShellModeResolver {

ShellStyle style(const ScreenMetrics &screen, const QString &screenKey, const ShellPreferences &preferences)
{
    // An override wins even when the general mode is fixed to the other shape.
    const auto it = preferences.screenOverrides.constFind(screenKey);
    if (it != preferences.screenOverrides.cend())
        return *it;
    switch (preferences.styleMode) {
    case ShellStyleMode::notch:
        return ShellStyle::notch;
    case ShellStyleMode::pill:
        return ShellStyle::pill;
    case ShellStyleMode::automatic:
        break;
    }
    // In automatic mode the notch shape goes only to screens where hasNotch() holds.
    return screen.hasNotch() ? ShellStyle::notch : ShellStyle::pill;
}

StyleReason reason(const ScreenMetrics &screen, const QString &screenKey, const ShellPreferences &preferences)
{
    const auto it = preferences.screenOverrides.constFind(screenKey);
    if (it != preferences.screenOverrides.cend())
        return StyleReason::screenOverride(*it);
    switch (preferences.styleMode) {
    case ShellStyleMode::notch:
        return StyleReason::generalMode(ShellStyle::notch);
    case ShellStyleMode::pill:
        return StyleReason::generalMode(ShellStyle::pill);
    case ShellStyleMode::automatic:
        break;
    }
    return StyleReason::automatic(screen.hasNotch());
}

bool isNotchFallback(ShellStyle style, const ScreenMetrics &screen)
{
    // This holds only when an override or a fixed general mode asks for the notch shape, because
    // automatic mode never picks the notch shape without a notch.
    return style == ShellStyle::notch && !screen.hasNotch();
}

} // namespace orvi::ShellModeResolver
