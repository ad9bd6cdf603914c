#pragma once

// Everything one screen needs to show its pill and panel: the window, the view state it draws and
// the timing of opening, closing and resizing. The window jumps to its largest frame at once and
// shrinks only after the shape has settled; every delayed step carries a token and does nothing
// once a newer open, close or resize has taken over.

#include "app/Shell/OrviPanel.hpp"
#include "app/Shell/ScreenContentState.hpp"
#include "core/Layout/OrviTolpaLayout.hpp"
#include "core/Shell/IslandActivity.hpp"
#include "core/Shell/PanelGeometry.hpp"
#include "core/Shell/ShellPreferences.hpp"
#include "platform/MainQueue.hpp"
#include "platform/PanelWindows.hpp"

#include <QString>
#include <functional>
#include <memory>

class QQuickItem;

namespace orvi {

class ScreenPanelController {
public:
    // Builds the item the window draws for a state; the state becomes the item's parent.
    using ContentFactory = std::function<QQuickItem *(ScreenContentState &state)>;

    struct Services {
        PanelWindows &windows;
        MainQueue &mainQueue;
        std::function<bool()> reduceMotion;
        ContentFactory makeContent;
    };

    ScreenPanelController(QString screenKey, const Services &services, IslandActivityModel *island);
    ~ScreenPanelController();
    ScreenPanelController(const ScreenPanelController &) = delete;
    ScreenPanelController &operator=(const ScreenPanelController &) = delete;

    const QString &screenKey() const { return m_screenKey; }
    ScreenContentState &state() { return *m_state; }
    const ScreenContentState &state() const { return *m_state; }
    OrviPanel &panel() { return *m_panel; }
    const OrviPanel &panel() const { return *m_panel; }

    const Rect &collapsedFrame() const { return m_collapsedFrame; }
    const Rect &expandedFrame() const { return m_expandedFrame; }
    // The capsule grown downward by the mascot's paw allowance.
    Rect collapsedWindowFrame() const;
    // The expanded frame while open, else the collapsed window frame.
    Rect currentWindowFrame() const;
    bool isExpanded() const { return m_isExpanded; }
    bool isMissionControlHidden() const { return m_isMissionControlHidden; }
    bool hasShadow() const { return m_hasShadow; }

    // Written by the coordinator: the window is ordered on screen.
    bool isShown = false;

    void apply(const PanelGeometry::Frames &frames, ShellStyle style, double topInset,
        const ShellPreferences &preferences, const QList<IslandSegment> &islandSegments,
        const OrviTolpaLayout &tolpa);
    void setExpanded(bool expanded);
    // Mounts the open content while a hover open is pending; drops it again after 0.8 s when the
    // open does not come.
    void prepareExpandedContent();
    void setMissionControlHidden(bool hidden, bool animated);
    void reassert();
    bool panelIsInside(const Rect &screenFrame) const;
    void setPanelFrame(const Rect &frame);

    // The window's desktop behaviour named for diagnostics ("nenhum" when it has none of it).
    static QString describe(const PanelWindowTraits &traits);

    // The pointer came in at the point (shell coordinates) its event saw it at.
    std::function<void(Point)> onMouseEntered;
    std::function<void()> onMouseExited;
    std::function<void()> onMousePressed;
    std::function<void()> onResignKey;
    std::function<void()> onEscape;
    std::function<void(int digit)> onDigit;
    std::function<void(bool forward)> onTabStep;

private:
    bool reduceMotion() const { return m_services.reduceMotion && m_services.reduceMotion(); }
    void syncInertStrip();
    void updateShadow();
    void acceptMouseAgain();
    // Runs `step` later unless this controller is gone by then.
    void later(double seconds, std::function<void(ScreenPanelController &)> step);

    QString m_screenKey;
    Services m_services;
    std::unique_ptr<ScreenContentState> m_state;
    std::unique_ptr<OrviPanel> m_panel;
    Rect m_collapsedFrame;
    double m_pawExtra = 0;
    Rect m_expandedFrame;
    bool m_isExpanded = false;
    quint64 m_frameToken = 0;
    quint64 m_motionToken = 0;
    bool m_hasApplied = false;
    bool m_isMissionControlHidden = false;
    bool m_wantsIgnoreMouse = false;
    bool m_hasShadow = false;
    std::shared_ptr<ScreenPanelController *> m_self;
};

} // namespace orvi
