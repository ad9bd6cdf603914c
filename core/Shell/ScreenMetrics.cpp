/*
 * Maps shell styles to stored text and titles, and derives notch, menu-bar and panel-reduced
 * geometry from a screen's frame, visible frame, top safe area and auxiliary top areas.
 */
#include "core/Shell/ScreenMetrics.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
constexpr auto shellStyleTable = enumTable<ShellStyle>({
    {ShellStyle::notch, u"notch"},
    {ShellStyle::pill, u"pill"},
});
} // namespace

QString ShellStyles::rawValue(ShellStyle style)
{
    return shellStyleTable.rawValue(style);
}

std::optional<ShellStyle> ShellStyles::fromRaw(const QString &raw)
{
    return shellStyleTable.fromRaw(raw);
}

QString ShellStyles::title(ShellStyle style)
{
    return style == ShellStyle::pill ? QStringLiteral("Pílula") : QStringLiteral("Colada ao topo");
}

bool ScreenMetrics::hasNotch() const
{
    // A notch needs a positive top safe area and both auxiliary top rectangles.
    return safeAreaTop > 0 && auxTopLeft.has_value() && auxTopRight.has_value();
}

std::optional<Rect> ScreenMetrics::notchRect() const
{
    if (!hasNotch())
        return std::nullopt;
    // The notch spans the gap from the left area's right edge to the right area's left edge.
    // Touching or overlapping areas give no rectangle, and so does a NaN gap.
    const double gap = auxTopRight->minX() - auxTopLeft->maxX();
    if (!(gap > 0))
        return std::nullopt;
    // The rectangle sits against the frame's top: maxY 982 with a safe area of 32 gives y 950 and
    // height 32.
    return Rect {auxTopLeft->maxX(), frame.maxY() - safeAreaTop, gap, safeAreaTop};
}

double ScreenMetrics::menuBarHeight(double fallback) const
{
    if (safeAreaTop > 0)
        return safeAreaTop;
    // Without a safe area, the step between the frame's top and the visible frame's top counts as
    // a menu bar only when it is above 0 and at most 60. Otherwise the caller's fallback is
    // returned.
    const double d = frame.maxY() - visibleFrame.maxY();
    if (d > 0 && d <= 60)
        return d;
    return fallback;
}

ScreenMetrics ScreenMetrics::belowTopPanel(const Rect &frame, const Rect &workArea)
{
    Rect shell = frame;
    // Frame top 1080 with work-area top 1048 gives an inset of 32, so the height shrinks by 32 and
    // minY stays. A work area beside the frame, touching the top, or with an inset of the full
    // height or more leaves the frame as it is.
    const double inset = frame.maxY() - workArea.maxY();
    const bool overlaps = workArea.minX() < frame.maxX() && workArea.maxX() > frame.minX();
    if (overlaps && inset > 0 && inset < frame.height)
        shell.height -= inset;
    // Frame and visible frame are both the reduced rectangle, with no safe area and no auxiliary
    // areas, so hasNotch() is false for the result.
    return {shell, shell, 0, std::nullopt, std::nullopt, std::nullopt};
}

} // namespace orvi
