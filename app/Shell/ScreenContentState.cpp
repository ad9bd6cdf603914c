#include "app/Shell/ScreenContentState.hpp"

namespace orvi {

namespace {
template <typename T, typename Signal>
void assign(ScreenContentState *state, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(state->*signal)();
}
} // namespace

ScreenContentState::ScreenContentState(QObject *parent)
    : QObject(parent)
{
}

void ScreenContentState::setExpanded(bool value)
{
    assign(this, m_expanded, value, &ScreenContentState::expandedChanged);
}
void ScreenContentState::setContentMounted(bool value)
{
    assign(this, m_contentMounted, value, &ScreenContentState::contentMountedChanged);
}
void ScreenContentState::setContentVisible(bool value)
{
    assign(this, m_contentVisible, value, &ScreenContentState::contentVisibleChanged);
}
void ScreenContentState::setCompactVisible(bool value)
{
    assign(this, m_compactVisible, value, &ScreenContentState::compactVisibleChanged);
}
void ScreenContentState::setStyle(ShellStyle value)
{
    assign(this, m_style, value, &ScreenContentState::styleChanged);
}
void ScreenContentState::setTopInset(double value)
{
    assign(this, m_topInset, value, &ScreenContentState::topInsetChanged);
}
void ScreenContentState::setOpacity(double value)
{
    assign(this, m_opacity, value, &ScreenContentState::opacityChanged);
}
void ScreenContentState::setSurfaceStyle(SurfaceStylePreference value)
{
    assign(this, m_surfaceStyle, value, &ScreenContentState::surfaceStyleChanged);
}
void ScreenContentState::setClosedSurface(ClosedSurfacePreference value)
{
    assign(this, m_closedSurface, value, &ScreenContentState::closedSurfaceChanged);
}
void ScreenContentState::setPanelWidth(double value)
{
    assign(this, m_panelWidth, value, &ScreenContentState::panelWidthChanged);
}
void ScreenContentState::setCollapsedSize(Size value)
{
    assign(this, m_collapsedSize, value, &ScreenContentState::collapsedSizeChanged);
}
void ScreenContentState::setExpandedSize(Size value)
{
    assign(this, m_expandedSize, value, &ScreenContentState::expandedSizeChanged);
}
void ScreenContentState::setCompactLeading(const std::optional<QVariant> &value)
{
    assign(this, m_compactLeading, value, &ScreenContentState::compactLeadingChanged);
}
void ScreenContentState::setCompactTrailing(const std::optional<QVariant> &value)
{
    assign(this, m_compactTrailing, value, &ScreenContentState::compactTrailingChanged);
}
void ScreenContentState::setIslandSegments(const QList<IslandSegment> &value)
{
    assign(this, m_islandSegments, value, &ScreenContentState::islandSegmentsChanged);
}
void ScreenContentState::setTolpa(const OrviTolpaLayout &value)
{
    assign(this, m_tolpa, value, &ScreenContentState::tolpaChanged);
}

void ScreenContentState::tapCollapsed() const
{
    if (onTapCollapsed)
        onTapCollapsed();
}
void ScreenContentState::hideNow() const
{
    if (onHideNow)
        onHideNow();
}
void ScreenContentState::closePanel() const
{
    if (onClosePanel)
        onClosePanel();
}
void ScreenContentState::openSettings() const
{
    if (onOpenSettings)
        onOpenSettings();
}

QStringList ScreenContentState::islandSegmentNames() const
{
    QStringList names;
    for (IslandSegment segment : m_islandSegments)
        names.append(IslandSegments::rawValue(segment));
    return names;
}

} // namespace orvi
