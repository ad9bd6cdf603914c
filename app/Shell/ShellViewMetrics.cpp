/*
 * Adapts the core shell rules for the QML views: integer enum values coming from views are mapped
 * back to core enums with fallbacks, results are wrapped in the header's value types, and outlines
 * are returned as SVG path strings. The class holds no state; each answer comes from its arguments
 * and, for surface and tint, from the shared reduce-transparency setting.
 */
#include "app/Shell/ShellViewMetrics.hpp"

#include "app/Support/OrviAccessibility.hpp"
#include "core/Layout/AdaptiveCapsuleShape.hpp"
#include "core/Layout/NotchShape.hpp"
#include "core/Layout/OrviTolpaMetrics.hpp"
#include "core/Layout/ProgressNotchShape.hpp"
#include "core/Layout/TabBarLayout.hpp"
#include "core/Shell/DensePanelMetrics.hpp"
#include "core/Shell/IslandActivity.hpp"
#include "core/Shell/IslandGeometry.hpp"
#include "core/Shell/NotchGeometry.hpp"
#include "core/Shell/PanelOpacity.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/SurfaceStyleResolver.hpp"
#include "core/Text/NumberText.hpp"
#include "core/Visuals/CoverTint.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Outside values read as the pill, the shell's usual style.
ShellStyle styleOf(int style)
{
    return style == int(ShellStyle::notch) ? ShellStyle::notch : ShellStyle::pill;
}

// Outside values read as the defaults.
SurfaceStylePreference surfaceOf(int surface)
{
    // Matches the integer against every case; an unknown value such as -1 falls through to
    // automatic.
    for (SurfaceStylePreference s : SurfaceStylePreferences::allCases())
        if (int(s) == surface)
            return s;
    return SurfaceStylePreference::automatic;
}

ClosedSurfacePreference closedSurfaceOf(int surface)
{
    for (ClosedSurfacePreference s : ClosedSurfacePreferences::allCases())
        if (int(s) == surface)
            return s;
    return ClosedSurfacePreferences::defaultValue;
}

std::optional<IslandSegment> segmentOf(int segment)
{
    for (IslandSegment s : IslandSegments::allCases())
        if (int(s) == segment)
            return s;
    // An unknown segment yields no value, which segmentWidth turns into 0 and segmentName into an
    // empty string.
    return std::nullopt;
}

std::optional<CoverRGB> rgbOf(const QColor &color)
{
    // An invalid QColor means no tint, which tintKey and pillGradient treat as having no colour.
    if (!color.isValid())
        return std::nullopt;
    return CoverRGB(color.redF(), color.greenF(), color.blueF());
}

QColor qColorOf(const CoverRGB &c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

QString n(double v)
{
    // Shortest formatting keeps the path strings compact.
    return NumberText::formatShortest(v);
}

} // namespace

ShellOutlineRadii ShellViewMetrics::radii(int style, bool expanded) const
{
    const NotchRadii r = NotchGeometry::radii(styleOf(style), expanded);
    return {r.top, r.bottom};
}

ShellStripInsets ShellViewMetrics::stripInsets(double topRadius) const
{
    // A non-finite radius, such as NaN from an unset binding, is read as 0; the bottom radius
    // plays no part in the insets.
    const NotchRadii r {std::isfinite(topRadius) ? topRadius : 0, 0};
    const auto insets = DensePanelMetrics::tabStripInsets(r, capsuleInset);
    return {DensePanelMetrics::contentSide(r), insets.leading, insets.trailing};
}

double ShellViewMetrics::tabBarWidth(double expandedWidth, double leading, double trailing) const
{
    // For example 300 wide with insets 20 and 20 gives 300 − 40 − 34 = 226; 100 wide gives 26,
    // raised to 60. The finiteness check is needed because std::max(NaN, 60) returns NaN.
    const double w = expandedWidth - leading - trailing - tabBarReserved;
    return std::isfinite(w) ? std::max(w, tabBarMinimum) : tabBarMinimum;
}

double ShellViewMetrics::effectiveOpacity(double preference, int style, bool expanded) const
{
    return PanelOpacity::effective(preference, styleOf(style), expanded);
}

double ShellViewMetrics::solidTopBand(double notchHeight, double fade) const
{
    return PanelOpacity::solidTopBand(notchHeight, fade);
}

OrviEnvironment::Rendering ShellViewMetrics::rendering(int surface, int closedSurface, bool expanded) const
{
    return rendering(surfaceOf(surface), closedSurfaceOf(closedSurface), expanded);
}

OrviEnvironment::Rendering ShellViewMetrics::rendering(
    SurfaceStylePreference surface, ClosedSurfacePreference closedSurface, bool expanded)
{
    const SurfaceRendering r = SurfaceStyleResolver::resolve(surface, closedSurface, expanded,
        OrviAccessibility::shared()->reduceTransparency(), SurfaceStyleResolver::systemMajorVersion);
    // Glass and material both map to Material, since the environment offers only Material and
    // Solid.
    switch (r) {
    case SurfaceRendering::liquidGlass:
    case SurfaceRendering::material:
        return OrviEnvironment::Material;
    case SurfaceRendering::solid:
        break;
    }
    return OrviEnvironment::Solid;
}

QString ShellViewMetrics::shortcutHint(int index) const
{
    const auto label = TabBarLayout::shortcutLabel(index);
    // Same labelling as the rows ShellTabs builds, so hints and shortcuts agree.
    return label ? u"Atalho "_s + *label : QString();
}

double ShellViewMetrics::segmentWidth(int segment, bool withTolpa) const
{
    const auto s = segmentOf(segment);
    if (!s)
        return 0;
    // withTolpa chooses the OrviTolpaMetrics widths over the island's own.
    return withTolpa ? OrviTolpaMetrics::segmentWidth(*s) : IslandGeometry::segmentWidth(*s);
}

QString ShellViewMetrics::segmentName(int segment) const
{
    const auto s = segmentOf(segment);
    return s ? IslandSegments::rawValue(*s) : QString();
}

double ShellViewMetrics::musicSpacing(bool withTolpa) const
{
    return withTolpa ? OrviTolpaMetrics::musicInnerSpacing : IslandGeometry::musicInnerSpacing;
}

bool ShellViewMetrics::coverTintActive(bool optionEnabled, bool hasColor, int surface) const
{
    // Only the explicit solid preference counts here; automatic is not treated as solid even when
    // it resolves to a solid rendering.
    const bool solid = surfaceOf(surface) == SurfaceStylePreference::solid;
    return CoverTint::isActive(
        optionEnabled, hasColor, solid, OrviAccessibility::shared()->reduceTransparency());
}

QString ShellViewMetrics::tintKey(bool hasColor, const QColor &tint) const
{
    // Without a colour the tint value is ignored, so every untinted state shares one key.
    return CoverTint::key(hasColor ? rgbOf(tint) : std::nullopt);
}

PillTintGradient ShellViewMetrics::pillGradient(const QColor &tint) const
{
    const auto rgb = rgbOf(tint);
    // An invalid tint returns the default black-to-black gradient.
    if (!rgb)
        return {};
    const CoverTint::PillGradient g = CoverTint::pillGradient(*rgb);
    return {qColorOf(g.top), qColorOf(g.bottom)};
}

int ShellViewMetrics::crossfadeMs(bool reduceMotion) const
{
    // Seconds become rounded milliseconds; for example 0.35 s gives 350.
    return int(std::lround(CoverTint::crossfadeDuration(reduceMotion) * 1000));
}

double ShellViewMetrics::capsuleRadius(double width, double height, double expandedRadius) const
{
    return AdaptiveCapsuleShape {expandedRadius}.cornerRadius({width, height});
}

// A rounded rectangle with continuous corners: each corner's curve starts further along the edge
// than a circular arc would and bends in more gently.
QString ShellViewMetrics::capsulePath(double width, double height, double expandedRadius) const
{
    // Negative sizes are clamped to 0 so the path collapses rather than turning inside out.
    const double w = std::max(width, 0.0);
    const double h = std::max(height, 0.0);
    const double r = capsuleRadius(w, h, expandedRadius);
    // For example r = 10 in a 200 × 40 box gives e = min(12.8, 100, 20) = 12.8 and c ≈ 4.61; at 16
    // high, e is capped at 8, so opposite corners meet without overlapping.
    const double e = std::min({r * 1.28, w / 2, h / 2}); // where the curve meets the edge
    const double c = e * 0.36; // control points, measured from the corner
    // Traces clockwise from the end of the top-left curve: top edge, top-right corner, right edge,
    // bottom-right, bottom edge, bottom-left, left edge, and back through the top-left corner;
    // each cubic's two control points sit c from the corner along its two edges.
    return u"M "_s + n(e) + u" 0 L "_s + n(w - e) + u" 0 C "_s + n(w - c) + u" 0 "_s + n(w) + u' ' + n(c)
        + u' ' + n(w) + u' ' + n(e) + u" L "_s + n(w) + u' ' + n(h - e) + u" C "_s + n(w) + u' ' + n(h - c)
        + u' ' + n(w - c) + u' ' + n(h) + u' ' + n(w - e) + u' ' + n(h) + u" L "_s + n(e) + u' ' + n(h)
        + u" C "_s + n(c) + u' ' + n(h) + u" 0 "_s + n(h - c) + u" 0 "_s + n(h - e) + u" L 0 "_s + n(e)
        + u" C 0 "_s + n(c) + u' ' + n(c) + u" 0 "_s + n(e) + u" 0 Z"_s;
}

QString ShellViewMetrics::notchPath(double width, double height, double top, double bottom) const
{
    // The key points are taken for a rectangle at the origin, so the path needs no offset.
    const NotchKeyPoints p = NotchShape {top, bottom}.pathPoints({0, 0, width, height});
    const auto pt = [](Point q) { return n(q.x) + u' ' + n(q.y); };
    // Quadratic curves form the two top ears and the two bottom corners, joined by straight sides
    // and the bottom edge, then closed along the top.
    return u"M "_s + pt(p.start) + u" Q "_s + pt(p.leftEarControl) + u' ' + pt(p.leftEarEnd) + u" L "_s
        + pt(p.leftBodyBottom) + u" Q "_s + pt(p.bottomLeftControl) + u' ' + pt(p.bottomLeftEnd) + u" L "_s
        + pt(p.bottomRightStart) + u" Q "_s + pt(p.bottomRightControl) + u' ' + pt(p.rightBodyBottom)
        + u" L "_s + pt(p.rightBodyTop) + u" Q "_s + pt(p.rightEarControl) + u' ' + pt(p.rightEarEnd)
        + u" Z"_s;
}

QString ShellViewMetrics::progressNotchPath(
    int style, double collapsedHeight, double expandedHeight, double width, double height) const
{
    // The radii depend on the current height between the collapsed and expanded heights; the
    // outline itself is drawn exactly as in notchPath.
    const NotchRadii r = ProgressNotchShape {styleOf(style), collapsedHeight, expandedHeight}.radii(height);
    return notchPath(width, height, r.top, r.bottom);
}

} // namespace orvi
