#pragma once

// The shell at run time: one panel controller per chosen screen, their frames and activation
// zones, whether each pill is shown (user hiding, full screen, the overview mode), and the one
// open/close state machine across every screen. Main thread only; every delayed step re-checks
// the state when it runs.

#include "app/Shell/FullScreenMonitor.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "app/Shell/MissionControlMonitor.hpp"
#include "app/Shell/ScreenPanelController.hpp"
#include "core/Modules/ModuleID.hpp"
#include "core/Shell/ActivationZone.hpp"
#include "core/Shell/OrviHoverSuppression.hpp"
#include "core/Shell/PanelBehavior.hpp"
#include "core/Shell/PillDiagnosticsFormatter.hpp"
#include "core/Shell/PillGuard.hpp"
#include "core/Shell/ZoneEntryTracker.hpp"
#include "core/Split/SplitTrayAppearance.hpp"
#include "platform/Clock.hpp"
#include "platform/EventMonitors.hpp"
#include "platform/Screens.hpp"
#include "platform/StatusItem.hpp"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <map>
#include <memory>
#include <optional>

namespace orvi {

class ModuleRegistry;
class ShellPreferencesModel;
class ShellUIState;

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
};

struct HoverRecord {
    QDateTime time;
    Point mouse;
    QString mouseScreenName;
    QString source;
};

struct ShellScreenInfo {
    QString key;
    QString name;
    bool hasNotch = false;
    ShellStyle style = ShellStyle::pill;
    bool isNotchFallback = false;
    QString debugLine;
};

class ShellCoordinator {
public:
    ShellCoordinator(ShellPreferencesModel &prefsModel, ModuleRegistry &registry, ShellUIState &ui,
        const ShellServices &services);
    ~ShellCoordinator();
    ShellCoordinator(const ShellCoordinator &) = delete;
    ShellCoordinator &operator=(const ShellCoordinator &) = delete;

    void start();
    void rebuildScreens();
    void applyCompact();
    void updateFullScreenMonitoring();
    void refreshFullScreen();
    void setUserHidden(bool hidden);
    bool isUserHidden() const { return m_userHidden; }
    void recreatePanels();
    bool showTestPill(const QString &screenKey);
    // The application's island model (not owned); a change of its activity rebuilds the screens.
    void setIsland(IslandActivityModel *island);
    IslandActivityModel *island() const { return m_island.data(); }
    // What the island model reports when its flags change; the pills resize.
    void setIslandActivity(const IslandActivity &activity);

    // Opening and closing.
    void expand(const QString &key, OpenOrigin origin);
    void finishCollapse(bool restoreFocus);
    // Logs "painel fechado (<reason>)" and closes, when a panel is open.
    void closeWithReason(const QString &reason, bool restoreFocus = true);
    void toggleFromShortcut();
    void openTab(const ModuleID &module);
    void selectTab(int digit);
    void stepTab(bool forward);
    std::optional<QString> keyForMouseScreen() const;

    // Split-screen drag hooks.
    void windowDragChanged(bool active, const QString &reason);
    void windowDragActivity();
    void expireHoverSuppressionIfNeeded(double now);
    bool hoverAllowed();
    SplitTrayAppearance splitAppearance(const ScreenInfo &screen) const;

    // Diagnostics.
    QString hoverText(const QString &key) const;
    QList<ShellScreenInfo> screenInfos() const;
    QString displayDiagnosticLine() const;
    PillGuardInput guardInput(const QString &key, const Rect &screenFrame) const;
    QList<PillScreenDiagnostics> pillDiagnostics() const;
    QString pillDiagnosticsText() const;
    QList<DiagnosticsSection> missionControlSections() const { return m_missionControl.diagnosticSections(); }

    // State read by the status menu, the diagnostics and tests.
    PanelPhase phase() const { return m_phase; }
    OpenOrigin origin() const { return m_origin; }
    const std::optional<QString> &expandedKey() const { return m_expandedKey; }
    bool isOpen() const { return m_phase == PanelPhase::expanded; }
    // The application in front before the open panel opened.
    const std::optional<RunningApplication> &previousApplication() const { return m_previousApp; }
    const QStringList &orderedKeys() const { return m_orderedKeys; }
    ScreenPanelController *controller(const QString &key) const;
    std::optional<ActivationZone> zone(const QString &key) const;
    const QSet<QString> &fullScreenKeys() const { return m_fullScreenKeys; }
    bool missionControlActive() const { return m_missionControlActive; }
    bool keepSelectionOnNextExpand() const { return m_keepSelectionOnNextExpand; }
    bool hasOpenPanelMonitor() const { return m_globalMouseMonitor.isActive(); }
    int rebuildCount() const { return m_rebuildCount; }
    int recreateCount(const QString &key) const { return m_recreateCounts.value(key); }
    const FullScreenMonitor &fullScreenMonitor() const { return m_fullScreen; }
    const MissionControlMonitor &missionControlMonitor() const { return m_missionControl; }
    MissionControlMonitor &missionControlMonitor() { return m_missionControl; }

    std::function<void()> onOpenSettings;
    std::function<void()> onPanelOpened;
    std::function<void()> onPanelClosed;

private:
    ScreenPanelController &controllerFor(const QString &key);
    void screensChanged();
    void scheduleVerify(const QString &reason);
    void verifyPlacements(const QString &reason);
    void discardController(const QString &key);
    void updateVisibility();
    void missionControlChanged(bool active);
    void applyMissionControl(bool animated);
    QList<Rect> cgScreenFrames() const;
    std::optional<Rect> screenFrame(const QString &key) const;
    ShellPreferences prefs() const;
    bool opensOnHover() const;

    void mouseEntered(const QString &key);
    void mouseExited(const QString &key);
    void scheduleHoverExpand(const QString &key);
    bool isMouseOnCollapsedPill(const QString &key) const;
    void zoneMouseEvent(const PointerEvent &event);
    void scheduleCollapseAfterExit(ScreenPanelController &controller);
    void hoverExitCheck();
    void outsideClick(Point location);
    void panelPressed(const QString &key);
    void installGlobalMouseMonitor();
    void enterKeyboardMode(ScreenPanelController &controller);
    void recordHover(const QString &key, const QString &source);
    void scheduleSuppressionTick();
    // Runs `fn` later on the main queue unless the coordinator is gone by then.
    WorkItem later(double seconds, std::function<void(ShellCoordinator &)> fn);

    ShellPreferencesModel &m_prefsModel;
    ModuleRegistry &m_registry;
    ShellUIState &m_ui;
    ShellServices m_services;
    FullScreenMonitor m_fullScreen;
    MissionControlMonitor m_missionControl;
    bool m_missionControlActive = false;
    bool m_keepSelectionOnNextExpand = false;
    std::map<QString, std::unique_ptr<ScreenPanelController>> m_controllers;
    QStringList m_orderedKeys;
    QList<ScreenInfo> m_currentScreens;
    QList<ScreenInfo> m_allScreens;
    QStringList m_allKeys;
    std::optional<QSet<QString>> m_lastActiveKeys;
    QString m_lastDisplayLine;
    PanelPhase m_phase = PanelPhase::collapsed;
    OpenOrigin m_origin = OpenOrigin::hover;
    std::optional<QString> m_expandedKey;
    bool m_userHidden = false;
    QSet<QString> m_fullScreenKeys;
    WorkItem m_closeWorkItem;
    WorkItem m_pendingOpenItem;
    Subscription m_globalMouseMonitor;
    Subscription m_zoneMonitor;
    QHash<QString, ActivationZone> m_zones;
    QHash<QString, ZoneEntryTracker> m_zoneTrackers;
    Subscription m_spaceObserver;
    Subscription m_wakeObserver;
    QDateTime m_suppressResignUntil;
    std::optional<RunningApplication> m_previousApp;
    bool m_didActivateSelf = false;
    WorkItem m_verifyWorkItem;
    WorkItem m_testWorkItem;
    QHash<QString, qint64> m_recreateCounts;
    QHash<QString, HoverRecord> m_lastHovers;
    OrviHoverSuppression m_hoverSuppression {0.3, 10.0, 3.0};
    WorkItem m_suppressionTimer;
    QPointer<IslandActivityModel> m_island;
    IslandActivity m_islandActivity;
    WorkItem m_screenDebounce;
    bool m_logNextScreens = true;
    std::optional<bool> m_tolpaAssetsAvailable;
    int m_rebuildCount = 0;
    std::shared_ptr<ShellCoordinator *> m_self;
};

} // namespace orvi
