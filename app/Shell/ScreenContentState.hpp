/*
 * Exposes one screen's panel state to QML as read-only properties backed by core types. Each
 * stored field has one change signal, while a single tolpaChanged covers every mascot property.
 * C++ writers use the typed setters. QML reads converted getters: enums cast to the nested view
 * enums, sizes as QSizeF, and an absent compact view as a default one. Actions come back from the
 * views through invokable methods to std::function callbacks that the owner assigns.
 */
#pragma once

// What one screen's panel draws: the animation flags, sizes and surfaces the panel controller
// writes, the compact views and island the coordinator hands over, and the callbacks the views
// call. Views only read it.

#include "app/Modules/OrviModuleView.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "core/Geometry/Geometry.hpp"
#include "core/Layout/OrviTolpaLayout.hpp"
#include "core/Shell/IslandActivity.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/SurfaceStyle.hpp"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace orvi {

// Every property has READ and NOTIFY but no WRITE, so QML can bind to them but never assign them.
class ScreenContentState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ScreenContentState is made by the panel controller")
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(bool contentMounted READ contentMounted NOTIFY contentMountedChanged)
    Q_PROPERTY(bool contentVisible READ contentVisible NOTIFY contentVisibleChanged)
    Q_PROPERTY(bool compactVisible READ compactVisible NOTIFY compactVisibleChanged)
    Q_PROPERTY(orvi::ScreenContentState::Style style READ styleKind NOTIFY styleChanged)
    Q_PROPERTY(double topInset READ topInset NOTIFY topInsetChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(
        orvi::ScreenContentState::SurfaceStyle surfaceStyle READ surfaceStyleKind NOTIFY surfaceStyleChanged)
    Q_PROPERTY(orvi::ScreenContentState::ClosedSurface closedSurface READ closedSurfaceKind NOTIFY
            closedSurfaceChanged)
    Q_PROPERTY(double panelWidth READ panelWidth NOTIFY panelWidthChanged)
    Q_PROPERTY(QSizeF collapsedSize READ collapsedSizeF NOTIFY collapsedSizeChanged)
    Q_PROPERTY(QSizeF expandedSize READ expandedSizeF NOTIFY expandedSizeChanged)
    Q_PROPERTY(orvi::OrviModuleView compactLeading READ compactLeadingView NOTIFY compactLeadingChanged)
    Q_PROPERTY(orvi::OrviModuleView compactTrailing READ compactTrailingView NOTIFY compactTrailingChanged)
    // Segment values, in island order.
    Q_PROPERTY(QList<int> islandSegments READ islandSegmentKinds NOTIFY islandSegmentsChanged)
    // The mascot layout, member by member (`tolpaMode` TolpaDisabled when there is no mascot).
    Q_PROPERTY(orvi::ScreenContentState::TolpaMode tolpaMode READ tolpaModeKind NOTIFY tolpaChanged)
    Q_PROPERTY(QString tolpaImage READ tolpaImageName NOTIFY tolpaChanged)
    Q_PROPERTY(QSizeF tolpaSize READ tolpaSize NOTIFY tolpaChanged)
    Q_PROPERTY(QRectF tolpaFrame READ tolpaFrame NOTIFY tolpaChanged)
    Q_PROPERTY(QRectF tolpaContentFrame READ tolpaContentFrame NOTIFY tolpaChanged)
    Q_PROPERTY(bool tolpaHasPawOverhang READ tolpaHasPawOverhang NOTIFY tolpaChanged)
    Q_PROPERTY(double tolpaWindowExtraBottom READ tolpaWindowExtraBottom NOTIFY tolpaChanged)
    Q_PROPERTY(orvi::IslandActivityModel *island READ island NOTIFY islandChanged)
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
public:
    // The kinds the views tell apart, in the order of their core counterparts.
    enum Style { Notch, Pill };
    // Q_ENUM makes the names usable from QML as ScreenContentState.Notch and
    // ScreenContentState.Pill.
    Q_ENUM(Style)
    enum Segment { Music, Pomodoro, Meeting, Caffeine };
    Q_ENUM(Segment)
    enum TolpaMode { TolpaDisabled, TolpaIdleCentered, TolpaWithMusic, TolpaWithActivity };
    Q_ENUM(TolpaMode)
    enum SurfaceStyle { AutomaticSurface, MaterialSurface, SolidSurface };
    // surfaceStyleKind and closedSurfaceKind convert by cast, so these values follow the numbering
    // of SurfaceStylePreference and ClosedSurfacePreference.
    Q_ENUM(SurfaceStyle)
    enum ClosedSurface { ClosedSolidBlack, ClosedMatchPanel };
    Q_ENUM(ClosedSurface)

    explicit ScreenContentState(QObject *parent = nullptr);

    bool expanded() const { return m_expanded; }
    // Like every setter here, emits its signal only when the value differs from the stored one.
    void setExpanded(bool value);
    bool contentMounted() const { return m_contentMounted; }
    void setContentMounted(bool value);
    bool contentVisible() const { return m_contentVisible; }
    void setContentVisible(bool value);
    bool compactVisible() const { return m_compactVisible; }
    void setCompactVisible(bool value);
    // Core type for C++ callers; QML reads styleKind through the style property instead.
    ShellStyle style() const { return m_style; }
    void setStyle(ShellStyle value);
    double topInset() const { return m_topInset; }
    void setTopInset(double value);
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    SurfaceStylePreference surfaceStyle() const { return m_surfaceStyle; }
    void setSurfaceStyle(SurfaceStylePreference value);
    ClosedSurfacePreference closedSurface() const { return m_closedSurface; }
    void setClosedSurface(ClosedSurfacePreference value);
    double panelWidth() const { return m_panelWidth; }
    void setPanelWidth(double value);
    Size collapsedSize() const { return m_collapsedSize; }
    void setCollapsedSize(Size value);
    Size expandedSize() const { return m_expandedSize; }
    void setExpandedSize(Size value);
    // Absent means no compact view on that side.
    const std::optional<OrviModuleView> &compactLeading() const { return m_compactLeading; }
    void setCompactLeading(const std::optional<OrviModuleView> &value);
    const std::optional<OrviModuleView> &compactTrailing() const { return m_compactTrailing; }
    void setCompactTrailing(const std::optional<OrviModuleView> &value);
    const QList<IslandSegment> &islandSegments() const { return m_islandSegments; }
    void setIslandSegments(const QList<IslandSegment> &value);
    const OrviTolpaLayout &tolpa() const { return m_tolpa; }
    void setTolpa(const OrviTolpaLayout &value);
    // Not owned: the application keeps the one model for the whole run.
    IslandActivityModel *island() const { return m_island.data(); }
    // Emits islandChanged only when the pointer differs; passing null clears the model.
    void setIsland(IslandActivityModel *value);
    // Set once the window is first ordered front. The pill's decorations (island, paws) are made
    // from then on: the window is asked for first, and the window manager maps it meanwhile.
    bool presented() const { return m_presented; }
    void setPresented(bool value);

    // Plain members, not signals: each has one handler, and a new assignment replaces the previous
    // one.
    std::function<void()> onTapCollapsed;
    std::function<void()> onHideNow;
    std::function<void()> onClosePanel;
    std::function<void()> onOpenSettings;

    // What the views call; an absent callback does nothing.
    Q_INVOKABLE void tapCollapsed() const;
    Q_INVOKABLE void hideNow() const;
    Q_INVOKABLE void closePanel() const;
    Q_INVOKABLE void openSettings() const;

    // Plain casts, correct only while the enum pairs keep matching numbering.
    Style styleKind() const { return Style(m_style); }
    SurfaceStyle surfaceStyleKind() const { return SurfaceStyle(m_surfaceStyle); }
    ClosedSurface closedSurfaceKind() const { return ClosedSurface(m_closedSurface); }
    QSizeF collapsedSizeF() const { return {m_collapsedSize.width, m_collapsedSize.height}; }
    QSizeF expandedSizeF() const { return {m_expandedSize.width, m_expandedSize.height}; }
    // An absent view reads as OrviModuleView {}, so QML sees no difference between absent and a
    // default-constructed view.
    OrviModuleView compactLeadingView() const { return m_compactLeading.value_or(OrviModuleView {}); }
    OrviModuleView compactTrailingView() const { return m_compactTrailing.value_or(OrviModuleView {}); }
    QList<int> islandSegmentKinds() const;
    TolpaMode tolpaModeKind() const { return TolpaMode(m_tolpa.mode); }
    QString tolpaImageName() const;
    QSizeF tolpaSize() const { return {m_tolpa.size.width, m_tolpa.size.height}; }
    QRectF tolpaFrame() const;
    QRectF tolpaContentFrame() const;
    // Both are derived by the layout's own methods on each read, not stored here.
    bool tolpaHasPawOverhang() const { return m_tolpa.hasPawOverhang(); }
    double tolpaWindowExtraBottom() const { return m_tolpa.windowExtraBottom(); }

Q_SIGNALS:
    void expandedChanged();
    void contentMountedChanged();
    void contentVisibleChanged();
    void compactVisibleChanged();
    void styleChanged();
    void topInsetChanged();
    void opacityChanged();
    void surfaceStyleChanged();
    void closedSurfaceChanged();
    void panelWidthChanged();
    void collapsedSizeChanged();
    void expandedSizeChanged();
    void compactLeadingChanged();
    void compactTrailingChanged();
    void islandSegmentsChanged();
    // Notifies all seven tolpa properties at once, since one layout value backs them all.
    void tolpaChanged();
    void islandChanged();
    void presentedChanged();

private:
    // Defaults describe a collapsed pill with the compact views shown, the content hidden and the
    // mascot disabled.
    bool m_expanded = false;
    bool m_contentMounted = false;
    bool m_contentVisible = false;
    // The only flag that starts true, so the compact views show before any write.
    bool m_compactVisible = true;
    ShellStyle m_style = ShellStyle::pill;
    double m_topInset = 10;
    double m_opacity = 1.0;
    SurfaceStylePreference m_surfaceStyle = SurfaceStylePreference::automatic;
    ClosedSurfacePreference m_closedSurface = ClosedSurfacePreference::solidBlack;
    double m_panelWidth = 520;
    Size m_collapsedSize {200, 32};
    Size m_expandedSize {540, 340};
    std::optional<OrviModuleView> m_compactLeading;
    std::optional<OrviModuleView> m_compactTrailing;
    QList<IslandSegment> m_islandSegments;
    OrviTolpaLayout m_tolpa = OrviTolpaLayout::disabled;
    // A QPointer, so island() returns null after the model is destroyed instead of a dangling
    // pointer.
    QPointer<IslandActivityModel> m_island;
    bool m_presented = false;
};

} // namespace orvi
