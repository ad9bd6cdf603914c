/*
 * Holds the tray's open state, reduce-motion flag, anchor size and appearance, and works out from
 * the last two the outline, corner radius, surface rendering, opacity and top band the view draws.
 * Setters return early on an unchanged value, so no signal fires for a repeated call. Anchor and
 * appearance changes funnel into updateLook, which emits a single lookChanged covering every
 * derived property.
 */
#include "app/Split/SplitTrayModel.hpp"

#include "app/Shell/ShellViewMetrics.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/SurfaceStyle.hpp"
#include "core/Split/OrviSplitTray.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Radius handed to the capsule outline for the pill shape; the notch shape has no corner radius.
constexpr double kExpandedRadius = 26;
// Added to the anchor height to give the notch's top band, e.g. anchor 32 gives a band of 48.
constexpr double kTopBandFade = 16;
// Lowest opacity a pill accepts; the notch's floor is a little higher.
constexpr double kPillMinOpacity = 0.5;
constexpr double kNotchMinOpacity = 0.6;
} // namespace

SplitTrayModel::SplitTrayModel(QObject *parent)
    : QObject(parent)
{
    // Run once here so the default anchor and appearance already have an outline and rendering
    // before any setter is called.
    updateLook();
}

void SplitTrayModel::setOpen(bool open)
{
    if (open == m_isOpen)
        return;
    m_isOpen = open;
    Q_EMIT isOpenChanged();
}

void SplitTrayModel::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
}

void SplitTrayModel::setAnchorSize(QSizeF size)
{
    if (size == m_anchorSize)
        return;
    m_anchorSize = size;
    updateLook();
}

bool SplitTrayModel::setAppearance(const SplitTrayAppearance &appearance)
{
    // Equal appearance returns false, which the presenter uses to log only real changes.
    if (appearance == m_appearance)
        return false;
    m_appearance = appearance;
    updateLook();
    return true;
}

QSizeF SplitTrayModel::traySize() const
{
    // Only the height follows the anchor; the width is a fixed constant of OrviSplitTray.
    return {OrviSplitTray::width, OrviSplitTray::height(m_anchorSize.height())};
}

void SplitTrayModel::updateLook()
{
    const ShellViewMetrics metrics;
    const QSizeF size = traySize();
    // The shape comes from the appearance's style, so this must read m_appearance after it has
    // been assigned.
    const bool pill = shape() == Shape::pill;
    const double anchorHeight = m_anchorSize.height();
    if (pill) {
        m_shapePath = metrics.capsulePath(size.width(), size.height(), kExpandedRadius);
        m_cornerRadius = metrics.capsuleRadius(size.width(), size.height(), kExpandedRadius);
        m_topBand = 0;
    } else {
        m_shapePath = metrics.progressNotchPath(
            int(ShellStyle::notch), anchorHeight, size.height(), size.width(), size.height());
        m_cornerRadius = 0;
        // A missing, zero or non-finite anchor height gives no band at all rather than a band of
        // 16 or a NaN.
        m_topBand = std::isfinite(anchorHeight) && anchorHeight > 0 ? anchorHeight + kTopBandFade : 0;
    }
    m_rendering = ShellViewMetrics::rendering(m_appearance.surfaceStyle, m_appearance.closedSurface, true);
    const double opacity = m_appearance.backgroundOpacity;
    // Clamped into a shape-dependent floor and 1, e.g. 0.3 becomes 0.5 for a pill and 0.6 for a
    // notch, 1.4 becomes 1, and NaN or infinity becomes 1.
    m_userOpacity
        = std::isfinite(opacity) ? std::clamp(opacity, pill ? kPillMinOpacity : kNotchMinOpacity, 1.0) : 1.0;
    Q_EMIT lookChanged();
}

} // namespace orvi
