#pragma once

// Split screen by the pill: while the feature is on, watches left presses, drags and releases
// across the desktop; a window of another application grabbed by its title bar and dragged to the
// top of a screen shows the layout tray under that screen's pill, and dropping it on a layout
// places the window there, animated. Windows X11 does not see moving (Wayland ones, and X11 ones a
// Wayland compositor moves) come from the compositor where it reports their moves, and are placed
// by it in one step. The decisions are the drag machine's; this carries them out: window look-ups
// on the worker (never on the main thread), the shell's callbacks and the log (category "split");
// the tray's window is the presenter's, the placement the snapper's. Main thread only.

#include "app/Split/SplitSnapper.hpp"
#include "app/Split/SplitTrayPresenter.hpp"
#include "core/Split/SplitDragMachine.hpp"
#include "core/System/AccessibilityDiagnosis.hpp"
#include "platform/CompositorScripting.hpp"
#include "platform/EventMonitors.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Screens.hpp"
#include "platform/WindowAccess.hpp"

#include <QObject>
#include <memory>

class QQuickItem;

namespace orvi {

class Clock;
class PanelWindow;
class PanelWindows;
class Permissions;
class SystemLog;
class UserDefaults;
class WorkerQueue;

struct SplitServices {
    MainQueue &mainQueue;
    Clock &clock;
    EventMonitors &events;
    Screens &screens;
    PanelWindows &windows;
    Permissions &permissions;
    UserDefaults &defaults;
    SystemLog &systemLog;
    WindowAccess &access;
    WorkerQueue &worker;
    qint32 ownPid = 0;
    std::function<bool()> reduceMotion;
    // Whether one of Orvi's visible windows holds the point (shell coordinates).
    std::function<bool(Point)> ownWindowContains;
    // The tray's view over the model; the controller's window keeps it.
    std::function<QQuickItem *(SplitTrayModel &)> makeTrayContent;
    // Reports and places the moves X11 does not see, where the compositor can; none elsewhere.
    CompositorScripting *compositor = nullptr;
};

class SplitScreenController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isTrusted READ isTrusted NOTIFY isTrustedChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(QString monitorSummary READ monitorSummary NOTIFY monitorSummaryChanged)
    Q_PROPERTY(QString lastEvent READ lastEvent NOTIFY lastEventChanged)
public:
    enum class EventSource { tap, global, local };

    static inline const QString promptedKey = QStringLiteral("orvi.split.promptedAccessibility");
    static constexpr double permissionPollInterval = 2;
    static constexpr double lastEventInterval = 0.5;

    explicit SplitScreenController(const SplitServices &services, QObject *parent = nullptr);
    ~SplitScreenController() override;

    void setEnabled(bool on);
    // The trust asked for on the worker; the completion runs on the main thread.
    void checkTrustOffMain(bool prompt, std::function<void(bool)> completion);
    // The trust and the live probe, on the worker; a probe that works counts as trust here, while
    // the completion gets the plain trust answer.
    void evaluateAccessOffMain(std::function<void(bool, AXProbeResult)> completion);
    void openAccessibilitySettings();

    bool isTrusted() const { return m_isTrusted; }
    bool isEnabled() const { return m_isEnabled; }
    QString monitorSummary() const { return m_monitorSummary; }
    QString lastEvent() const { return m_lastEvent; }

    // Set by the application: the look of the tray on a screen, a drag confirmed or ended with
    // its reason, and a confirmed drag's progress.
    std::function<SplitTrayAppearance(const ScreenInfo &)> appearanceProvider;
    std::function<void(bool, const QString &)> onWindowDragChanged;
    std::function<void()> onWindowDragActivity;

    // The anchor standing for a screen's pill: the pill the shell shows there, else the top
    // centre of the screen.
    Rect anchor(const ScreenInfo &screen) const;

    SplitTrayModel &trayModel() { return m_tray.model(); }
    PanelWindow *trayPanel() const { return m_tray.panel(); }
    const SplitDragMachine &machine() const { return m_machine; }
    bool isSnapping() const { return m_snapper.isRunning(); }

Q_SIGNALS:
    void isTrustedChanged();
    void isEnabledChanged();
    void monitorSummaryChanged();
    void lastEventChanged();

private:
    void setTrusted(bool trusted);
    void applyTrust(bool trusted);
    void observePermission();
    void stopObservingPermission();
    void installMonitors();
    void removeMonitors();
    void setMonitorSummary(const QString &summary);
    void receive(PointerEventKind kind, EventSource source);
    void handle(PointerEventKind kind);
    void mouseDown();
    void compositorMoved(const CompositorWindowMove &move);
    bool isCompositorMove() const;
    void screensChanged();

    SplitDragInput dragInput();
    QList<ScreenInfo> usableScreens() const;
    QList<SplitScreenSpot> spots() const;
    void perform(const SplitDragEffects &effects);
    std::optional<SplitTrayAppearance> lookOn(const SplitScreenSpot &spot) const;
    void place(SplitWindowHandle window, const Rect &target);

    void log(SplitLogLevel level, const QString &text);
    // Runs `job` on the worker and `done` with its result on the main thread, unless the
    // controller is gone by then.
    template <typename Result>
    void background(std::function<Result(WindowAccess &)> job, std::function<void(Result)> done);

    SplitServices m_services;
    SplitDragMachine m_machine;
    SplitTrayPresenter m_tray {m_services};
    SplitSnapper m_snapper {m_services};
    bool m_isTrusted = false;
    bool m_isEnabled = false;
    QString m_monitorSummary;
    QString m_lastEvent;
    double m_lastEventPublished = 0;
    Subscription m_globalMonitor;
    Subscription m_localMonitor;
    Subscription m_compositorMoves;
    // The drag machine's handle for the window the compositor last reported moving, and its
    // compositor name. Above every X11 window id.
    static constexpr SplitWindowHandle firstCompositorHandle = SplitWindowHandle(1) << 32;
    SplitWindowHandle m_compositorHandle = firstCompositorHandle;
    QString m_compositorWindow;
    Subscription m_screenObserver;
    WorkItem m_permissionTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvi
