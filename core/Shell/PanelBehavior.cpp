/*
 * Holds the rules for when the panel expands, collapses, takes the keyboard and stays visible.
 * Each rule is a function of the hover setting, panel phase and what opened the panel. Exit delays
 * depend on the shell style, and origins have log words.
 */
#include "core/Shell/PanelBehavior.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Seconds to wait after the mouse leaves; pill style uses the shorter one, every other style the
// longer.
constexpr double pillExitDelay = 0.25;
constexpr double notchExitDelay = 0.4;
} // namespace

QString OpenOrigins::logWord(OpenOrigin origin)
{
    switch (origin) {
    case OpenOrigin::hover:
        return u"hover"_s;
    case OpenOrigin::click:
        return u"clique"_s;
    case OpenOrigin::shortcut:
        return u"atalho"_s;
    case OpenOrigin::test:
        return u"teste de 5 s"_s;
    }
    return {};
}

bool PanelBehavior::shouldExpandOnMouseEnter(bool opensOnHover, PanelPhase phase)
{
    return opensOnHover && phase == PanelPhase::collapsed;
}

bool PanelBehavior::shouldExpandOnClick(PanelPhase phase)
{
    return phase == PanelPhase::collapsed;
}

bool PanelBehavior::shouldCollapseOnMouseExit(
    bool opensOnHover, PanelPhase phase, OpenOrigin origin, bool isKey)
{
    // Only in hover mode, for panels opened by hover or click that do not hold the key focus.
    return opensOnHover && phase == PanelPhase::expanded
        && (origin == OpenOrigin::hover || origin == OpenOrigin::click) && !isKey;
}

bool PanelBehavior::shouldCollapseOnOutsideClick(bool opensOnHover, PanelPhase phase, OpenOrigin origin)
{
    // A test-opened panel never collapses this way; in hover mode a hover-opened panel is left to
    // the mouse-exit rule.
    return phase == PanelPhase::expanded && origin != OpenOrigin::test
        && (!opensOnHover || origin == OpenOrigin::click || origin == OpenOrigin::shortcut);
}

bool PanelBehavior::shouldTakeKeyOnExpand(OpenOrigin origin)
{
    return origin == OpenOrigin::shortcut;
}

double PanelBehavior::exitDelay(ShellStyle style)
{
    return style == ShellStyle::pill ? pillExitDelay : notchExitDelay;
}

bool PanelBehavior::forcesVisible(OpenOrigin origin)
{
    return origin == OpenOrigin::shortcut || origin == OpenOrigin::test;
}

bool PanelBehavior::isShellVisible(bool hideInFullScreen, bool isFullScreen, bool userHidden, bool forcedOpen)
{
    // Forced opening wins over the user's hiding, which wins over the full-screen rule.
    if (forcedOpen)
        return true;
    if (userHidden)
        return false;
    return !(hideInFullScreen && isFullScreen);
}

} // namespace orvi
