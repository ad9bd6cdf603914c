/*
 * Builds the collapsed and expanded window rectangles of one screen's panel and the related pill
 * height, default style and content inset. Rectangles use a y-up frame: the screen's top edge is
 * frame.maxY() and a shape hugging it starts at top minus its height. frames() first finds the
 * closed body (pill, camera housing or menu-bar band), then widens it by the compact side views.
 * It sizes the expanded rectangle independently and centres it on the housing or on the screen.
 */
#include "core/Shell/PanelGeometry.hpp"

#include <algorithm>

namespace orvi {

namespace {
constexpr double fallbackMenuBar = 24;
constexpr double assumedHousingWidth = 200;
constexpr double minPillHeight = 22;
constexpr double maxPillHeight = 32;
constexpr double screenInset = 8;
constexpr double minExpandedSide = 100;
constexpr double belowHousingGap = 4;
constexpr double pillContentTopInset = 10;

// Written so that a value that is not a number lands on the lower bound.
double clampTo(double value, double low, double high)
{
    // If low exceeds high, low wins; for example clampTo(40, 22, 32) gives 32.
    return std::max(low, std::min(value, high));
}

// The menu bar's thickness read from the visible frame, when plausible.
std::optional<double> visibleFrameGap(const ScreenMetrics &screen)
{
    // The band between the screen's top and its visible area's top; for example 900 − 876 gives
    // 24, while a zero or over-60 band falls back.
    const double d = screen.frame.maxY() - screen.visibleFrame.maxY();
    if (d > 0 && d <= 60)
        return d;
    return std::nullopt;
}

Rect closedBody(ShellStyle style, const ScreenMetrics &screen, Size pillSize)
{
    const Rect &s = screen.frame;
    const double top = s.maxY();
    // The pill is centred on the screen: midX 720 and width 180 give x 630, with height from
    // pillHeight rather than pillSize.height.
    if (style == ShellStyle::pill) {
        const double h = PanelGeometry::pillHeight(screen, pillSize.height);
        return {s.midX() - pillSize.width / 2, top - h, pillSize.width, h};
    }
    // A positive safe-area top marks a housing. Its own rectangle supplies x and width when known;
    // otherwise a 200-wide body is centred on the screen.
    if (screen.safeAreaTop > 0) {
        if (const auto housing = screen.notchRect())
            return {housing->x, top - screen.safeAreaTop, housing->width, screen.safeAreaTop};
        return {s.midX() - assumedHousingWidth / 2, top - screen.safeAreaTop, assumedHousingWidth,
            screen.safeAreaTop};
    }
    // Without a housing, the body is the menu-bar band, or 24 when the visible frame gives no
    // plausible gap.
    const double r = visibleFrameGap(screen).value_or(fallbackMenuBar);
    return {s.midX() - assumedHousingWidth / 2, top - r, assumedHousingWidth, r};
}
} // namespace

PanelGeometry::Frames PanelGeometry::frames(ShellStyle style, const ScreenMetrics &screen, Size expandedSize,
    Size pillSize, double compactLeading, double compactTrailing)
{
    const Rect &s = screen.frame;
    const Rect body = closedBody(style, screen, pillSize);
    // A notch panel opens centred on the housing, which need not be the screen's centre; a pill
    // opens centred on the screen.
    const double centre = style == ShellStyle::notch ? body.midX() : s.midX();
    // Each side is limited to 0…maxCompactSide, and a NaN width counts as 0, so the collapsed
    // shape stays anchored to the body's edges.
    const double leading = clampTo(compactLeading, 0, maxCompactSide);
    const double trailing = clampTo(compactTrailing, 0, maxCompactSide);
    const Rect collapsed {body.minX() - leading, body.minY(), body.width + leading + trailing, body.height};

    // The screen minus an 8-point inset each side, never under 100, caps the requested size; for
    // example, a 1440-wide screen and a 600 request give 600.
    const double width = std::min(std::max(s.width - 2 * screenInset, minExpandedSide), expandedSize.width);
    const double height
        = std::min(std::max(s.height - 2 * screenInset, minExpandedSide), expandedSize.height);
    // Top-aligned with the screen's top edge, so the panel grows downward from it.
    const Rect expanded {centre - width / 2, s.maxY() - height, width, height};
    return {collapsed, expanded};
}

double PanelGeometry::pillHeight(const ScreenMetrics &screen, double preferred)
{
    // The preference may not exceed the menu bar, then is held to 22…32; a preferred 40 with a 24
    // menu bar gives 24.
    return clampTo(std::min(preferred, screen.menuBarHeight(fallbackMenuBar)), minPillHeight, maxPillHeight);
}

ShellStyle PanelGeometry::defaultStyle(const ScreenMetrics &screen)
{
    return screen.hasNotch() ? ShellStyle::notch : ShellStyle::pill;
}

double PanelGeometry::contentTopInset(ShellStyle style, const ScreenMetrics &screen)
{
    if (style == ShellStyle::pill)
        return pillContentTopInset;
    // Notch content starts 4 points below the menu bar, so it clears the housing.
    return screen.menuBarHeight(fallbackMenuBar) + belowHousingGap;
}

} // namespace orvi
