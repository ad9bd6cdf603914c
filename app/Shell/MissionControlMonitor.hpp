#pragma once

// Watches for the system's overview mode while a pill is shown, and reports changes. The mode is
// read from the desktop's own word where it gives one (GNOME Shell, KWin), followed as it announces
// changes and asked again slowly only where it announces none; else from windows of the Dock or the
// window manager covering a screen, polled, a change reported once two readings agree. A system
// without either is never polled.

#include "core/Diagnostics/DiagnosticsReport.hpp"
#include "core/Shell/MissionControlDetector.hpp"
#include "core/Shell/MissionControlHysteresis.hpp"
#include "core/Shell/MissionControlSnapshot.hpp"
#include "platform/Clock.hpp"
#include "platform/DesktopOverview.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Subscription.hpp"
#include "platform/WindowList.hpp"
#include "platform/Workspace.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class MissionControlMonitor {
public:
    MissionControlMonitor(WindowList &windows, Workspace &workspace, MainQueue &mainQueue, Clock &clock,
        DesktopOverview *overview = nullptr);
    ~MissionControlMonitor();

    // Nothing happens where the system has no overview mode.
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    bool isActive() const { return m_isActive; }

    // Takes one reading (the poll's step), only while running.
    void sample();
    // A screen change: read again at once.
    void screensChanged();

    QList<DiagnosticsSection> diagnosticSections() const;

    std::function<QList<Rect>()> screenFramesProvider;
    std::function<void(bool active)> onChange;

private:
    // The desktop's word is read only where the window list has no overview mode of its own.
    bool readsDesktop() const { return m_overview && !m_windows.hasOverviewMode(); }
    MissionControlReading readDesktop() const;
    QString desktopMonitorLine() const;
    // The desktop's word is exact: one reading is enough. The window list's needs confirming.
    int confirmReads() const;
    void feed(const MissionControlReading &reading);
    QList<MissionControlWindow> readWindows() const;
    // Polls while the source of readings announces no changes, else stops polling.
    void updatePoll();
    void schedulePoll(double interval);

    WindowList &m_windows;
    Workspace &m_workspace;
    MainQueue &m_mainQueue;
    Clock &m_clock;
    DesktopOverview *m_overview;
    bool m_running = false;
    bool m_isActive = false;
    MissionControlHysteresis m_hysteresis;
    MissionControlReading m_lastReading = MissionControlReading::inactive();
    MissionControlSnapshotLog m_snapshots;
    std::optional<MissionControlSnapshot> m_lastActiveSnapshot;
    WorkItem m_poll;
    Subscription m_desktopObserver;
    Subscription m_activationObserver;
    Subscription m_overviewObserver;
    std::shared_ptr<MissionControlMonitor *> m_self;
};

} // namespace orvi
