/*
 * Stores one screen's panel state. Each property's change signal fires only when a setter receives
 * a different value. Getters for QML turn core enums, geometry and optional views into Qt types.
 * The static asserts pin the view enums to the numeric values of the core enums, which the
 * header's casts rely on. The invokable actions forward to optional callbacks.
 */
#include "app/Shell/ScreenContentState.hpp"

#include "app/Shell/IslandActivityModel.hpp"
#include "core/Layout/OrviTolpaMode.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

// The views' kinds are the core values, cast.
static_assert(
    ScreenContentState::Notch == int(ShellStyle::notch) && ScreenContentState::Pill == int(ShellStyle::pill));
// styleKind, tolpaModeKind and islandSegmentKinds convert by plain cast, so reordering one enum
// without its counterpart fails the build here instead of drawing the wrong kind.
static_assert(ScreenContentState::Music == int(IslandSegment::music)
    && ScreenContentState::Pomodoro == int(IslandSegment::pomodoro)
    && ScreenContentState::Meeting == int(IslandSegment::meeting)
    && ScreenContentState::Caffeine == int(IslandSegment::caffeine));
static_assert(ScreenContentState::TolpaDisabled == int(OrviTolpaMode::disabled)
    && ScreenContentState::TolpaIdleCentered == int(OrviTolpaMode::idleCentered)
    && ScreenContentState::TolpaWithMusic == int(OrviTolpaMode::withMusic)
    && ScreenContentState::TolpaWithActivity == int(OrviTolpaMode::withActivity));

namespace {

// Shared by every setter. `changed` is a pointer to the signal member, called on `state`.
// Comparing before assigning keeps an equal value from emitting, so bindings on an unchanged
// property are not re-evaluated.
template <typename T, typename Signal>
void assign(ScreenContentState *state, T &field, const T &value, Signal changed)
{
    // Uses the type's own ==, so for doubles any difference, however small, emits.
    if (field == value)
        return;
    field = value;
    Q_EMIT(state->*changed)();
}

// Copies the core rectangle field by field into Qt's type.
QRectF toQRect(const Rect &r)
{
    return {r.x, r.y, r.width, r.height};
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

void ScreenContentState::setCompactLeading(const std::optional<OrviModuleView> &value)
{
    assign(this, m_compactLeading, value, &ScreenContentState::compactLeadingChanged);
}

void ScreenContentState::setCompactTrailing(const std::optional<OrviModuleView> &value)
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

void ScreenContentState::setPresented(bool value)
{
    assign(this, m_presented, value, &ScreenContentState::presentedChanged);
}

// Written out by hand because the field is a QPointer: the comparison is against the tracked
// pointer, which reads as null once the model is destroyed.
void ScreenContentState::setIsland(IslandActivityModel *value)
{
    if (m_island == value)
        return;
    m_island = value;
    Q_EMIT islandChanged();
}

// Each action checks for its callback first, so a view may call it before the owner has assigned
// one.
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

// Each segment's integer value, in island order; these equal the Segment values by the asserts
// above.
QList<int> ScreenContentState::islandSegmentKinds() const
{
    QList<int> kinds;
    for (IslandSegment s : m_islandSegments)
        kinds.append(int(s));
    return kinds;
}

// Empty when the layout carries no image; otherwise the pose's raw value.
QString ScreenContentState::tolpaImageName() const
{
    return m_tolpa.image ? OrviTolpaImages::rawValue(*m_tolpa.image) : QString();
}

QRectF ScreenContentState::tolpaFrame() const
{
    return toQRect(m_tolpa.tolpaFrame);
}

QRectF ScreenContentState::tolpaContentFrame() const
{
    return toQRect(m_tolpa.contentFrame);
}

} // namespace orvi
