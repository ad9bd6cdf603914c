#pragma once

// Tells the shell when the front application may have gone full screen or come back: when the
// window list announces a change (where it announces none, every 1.5 s instead), on a desktop
// switch, and a moment after another application comes to the front. The screens whose front
// application covers them are worked out from the window list on demand.

#include "platform/MainQueue.hpp"
#include "platform/Screens.hpp"
#include "platform/Subscription.hpp"
#include "platform/WindowList.hpp"
#include "platform/Workspace.hpp"

#include <QSet>
#include <functional>
#include <memory>

namespace orvi {

class FullScreenMonitor {
public:
    static constexpr double pollInterval = 1.5;
    static constexpr double activationDelay = 0.6;
    static constexpr double tolerance = 2;

    FullScreenMonitor(WindowList &windows, Workspace &workspace, Screens &screens, MainQueue &mainQueue);
    ~FullScreenMonitor();

    void start();
    void stop();
    bool isRunning() const { return m_running; }

    // The keys of the screens (parallel lists) that the front application covers with one
    // ordinary window (Orvi in front never counts), or that the compositor tells a full-screen
    // window covers.
    QSet<QString> fullScreenKeys(const QList<ScreenInfo> &screens, const QStringList &keys) const;

    std::function<void()> onChange;

private:
    void schedulePoll();
    void changed();

    WindowList &m_windows;
    Workspace &m_workspace;
    Screens &m_screens;
    MainQueue &m_mainQueue;
    bool m_running = false;
    WorkItem m_poll;
    WorkItem m_afterActivation;
    Subscription m_desktopObserver;
    Subscription m_activationObserver;
    Subscription m_listObserver;
    std::shared_ptr<FullScreenMonitor *> m_self;
};

} // namespace orvi
