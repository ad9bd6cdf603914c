/*
 * Decides whether a press grabs a window by its title bar. It uses the press's depth below the
 * window's top edge when that edge is known, and the accessibility role of the element under the
 * press when it is not.
 */
#include "core/Split/OrviSplitTitleBar.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

const QSet<QString> &OrviSplitTitleBar::titleRoles()
{
    static const QSet<QString> roles {u"AXWindow"_s, u"AXToolbar"_s, u"AXTitleBar"_s, u"AXStaticText"_s};
    return roles;
}

bool OrviSplitTitleBar::isGrabZone(
    const std::optional<QString> &role, double pointY, std::optional<double> windowTopY)
{
    // With no known top edge, only the role decides, and any of the four title roles counts.
    if (!windowTopY)
        return role && titleRoles().contains(*role);
    const double depth = pointY - *windowTopY;
    // With the top at y 100, presses from y 100 to 140 grab whatever the role. For y 140 to 180,
    // only the three non-text roles qualify.
    if (depth >= 0 && depth <= grabDepth)
        return true;
    // A tall toolbar under the title bar still moves the window.
    static const QSet<QString> deepRoles {u"AXWindow"_s, u"AXToolbar"_s, u"AXTitleBar"_s};
    return role && deepRoles.contains(*role) && depth >= 0 && depth <= 2 * grabDepth;
}

} // namespace orvi
