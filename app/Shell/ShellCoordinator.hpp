#pragma once

// The shell at run time: wires the screens and their pills (ShellPlacement), the mouse on them
// (ShellHoverTracker) and whether they show (ShellVisibility) to the one open/close state machine
// across every screen, and runs the effects the machine hands back. Main thread only; every
// delayed step re-checks the state when it runs.

#include "app/Shell/ShellDiagnostics.hpp"
#include "app/Shell/ShellHoverTracker.hpp"
#include "app/Shell/ShellPlacement.hpp"
#include "app/Shell/ShellVisibility.hpp"
#include "core/Modules/ModuleID.hpp"
#include "core/Shell/PanelStateMachine.hpp"
#include "platform/Clock.hpp"
#include "platform/EventMonitors.hpp"
#include "platform/OutputFocus.hpp"
#include "platform/PointerWatch.hpp"
#include "platform/Screens.hpp"
#include "platform/StatusItem.hpp"

#include <memory>
#include <optional>

namespace orvi {

class ModuleRegistry;
class ShellPreferencesModel;
class ShellUIState;
struct ShellCoordinatorProbe;

struct ShellServices {
    MainQueue &mainQueue;
    Clock &clock;
    PanelWindows &windows;
    EventMonitors &events;
    WindowList &windowList;
    Workspace &workspace;
    Screens &screens;
    std::function<bool()> reduceMotion;
    ScreenPanelController::ContentFactory makeContent;
    // The tray icon, whose menu a click must reach with the panel still open.
    StatusItem *statusItem = nullptr;
    // The desktop's word on its overview of all windows, where it gives one.
    DesktopOverview *desktopOverview = nullptr;
    // Where the pointer is over Wayland windows, which X11 never sees (Wayland sessions only).
    PointerWatch *pointerWatch = nullptr;
    // The output the compositor has focused, asked for by the shortcut (sway only).
    OutputFocus *outputFocus = nullptr;
};

class ShellCoordinator {
public:
    ShellCoordinator(ShellPreferencesModel &prefsModel, ModuleRegistry &registry, ShellUIState &ui,
        const ShellServices &services);
    ~ShellCoordinator();
    ShellCoordinator(const ShellCoordinator &) = delete;
    ShellCoordinator &operator=(const ShellCoordinator &) = delete;

    void start();
    void rebuildScreens() { m_placement.rebuild(); }
    void applyCompact();
    void updateFullScreenMonitoring();
    void refreshFullScreen();
    void setUserHidden(bool hidden);
    bool isUserHidden() const { return m_visibility.isUserHidden(); }
    void recreatePanels();
    bool showTestPill(const QString &screenKey);
    // The application's island model (not owned); a change of its activity rebuilds the screens.
    void setIsland(IslandActivityModel *island) { m_placement.setIsland(island); }
    IslandActivityModel *island() const { return m_placement.island(); }

    // Opening and closing.
    void expand(const QString &key, OpenOrigin origin);
    // Logs "painel fechado (<reason>)" and closes, when a panel is open.
    void closeWithReason(const QString &reason, bool restoreFocus = true);
    // Closes the open panel without a line of its own: the caller has written why.
    void finishCollapse(bool restoreFocus);
    void toggleFromShortcut();
    // Opens as the shortcut does, unless open or opening.
    void openFromShortcut();
    void openTab(const ModuleID &module);
    void selectTab(int digit);
    void stepTab(bool forward);

    // Split-screen drag hooks.
    void windowDragChanged(bool active, const QString &reason);
    void windowDragActivity() { m_hover.windowDragActivity(); }
    SplitTrayAppearance splitAppearance(const ScreenInfo &screen) const
    {
        return m_placement.splitAppearance(screen);
    }

    // Diagnostics.
    ShellDiagnostics diagnostics() const;
    QList<ShellScreenInfo> screenInfos() const { return diagnostics().screenInfos(); }
    QString displayDiagnosticLine() const { return diagnostics().displayDiagnosticLine(); }
    QString pillDiagnosticsText() const { return diagnostics().pillDiagnosticsText(); }
    QList<DiagnosticsSection> missionControlSections() const
    {
        return m_visibility.missionControl().diagnosticSections();
    }

    // State read by the status menu and the diagnostics.
    PanelPhase phase() const { return m_machine.phase(); }
    OpenOrigin origin() const { return m_machine.origin(); }
    const std::optional<QString> &expandedKey() const { return m_machine.expandedKey(); }
    bool isOpen() const { return m_machine.isOpen(); }
    // The application in front before the open panel opened.
    const std::optional<RunningApplication> &previousApplication() const { return m_previousApp; }

    std::function<void()> onOpenSettings;
    std::function<void()> onPanelOpened;
    std::function<void()> onPanelClosed;

private:
    // Tests read the parts through it.
    friend struct ShellCoordinatorProbe;

    void run(const PanelEffects &effects);
    void expanded(const QString &key, OpenOrigin origin);
    void collapsed(const QString &key, bool restoreFocus);
    void wire(ScreenPanelController &controller);
    void rebuilt(const std::optional<QSet<QString>> &changedKeys);
    void updateVisibility();
    void missionControlChanged(bool active);
    void applyMissionControl(bool animated);
    ShellPreferences prefs() const;
    bool opensOnHover() const;
    double now() const { return m_services.clock.uptime(); }

    void scheduleHoverExpand(const QString &key);
    bool isMouseOnCollapsedPill(const QString &key) const;
    void zoneMouseEvent(const PointerEvent &event);
    void hoverExitCheck();
    void installGlobalMouseMonitor();
    void watchPointerOnCompositor();
    bool isOnTrayIcon(Point location) const;
    void enterKeyboardMode(const QString &key);
    // The shortcut's toggle, opening on the screen at `point` when closed.
    void toggleAt(Point point);
    // The tab shortcut's opening on the screen at `point`, or its tab when open meanwhile.
    void openTabAt(const ModuleID &module, Point point);
    // A shortcut's opening: `open` gets a point on the output the compositor has focused, where it
    // tells one, else where X11 saw the pointer last.
    void atFocusedOutput(std::function<void(ShellCoordinator &, Point)> open);
    // Runs `fn` later on the main queue unless the coordinator is gone by then.
    WorkItem later(double seconds, std::function<void(ShellCoordinator &)> fn);

    ShellPreferencesModel &m_prefsModel;
    ModuleRegistry &m_registry;
    ShellUIState &m_ui;
    ShellServices m_services;
    PanelStateMachine m_machine;
    ShellPlacement m_placement;
    ShellHoverTracker m_hover;
    ShellVisibility m_visibility;
    bool m_keepSelectionOnNextExpand = false;
    WorkItem m_closeWorkItem;
    WorkItem m_pendingOpenItem;
    WorkItem m_testWorkItem;
    Subscription m_globalMouseMonitor;
    Subscription m_compositorPointer;
    // Where X11 saw the pointer last when the compositor told it left for a Wayland window.
    std::optional<Point> m_unseenPointerAt;
    Subscription m_zoneMonitor;
    Subscription m_spaceObserver;
    Subscription m_wakeObserver;
    std::optional<RunningApplication> m_previousApp;
    bool m_didActivateSelf = false;
    // A shortcut's question for the focused output; a newer press makes an older answer stale.
    bool m_askingOutput = false;
    quint64 m_outputQuestion = 0;
    std::shared_ptr<ShellCoordinator *> m_self;
};

} // namespace orvi
