/*
 * Calls onChange whenever full-screen state may have changed, and works out on request which
 * screens are covered. start subscribes to desktop switches, window-list changes and application
 * activations, debouncing activations through a cancellable work item, and falls back to a
 * self-rescheduling poll where the window list announces nothing. Queued work holds a weak copy of
 * m_self, a shared pointer to this object, so work that runs after destruction finds it expired
 * and does nothing. fullScreenKeys reads the window list directly and does not depend on start.
 */
#include "app/Shell/FullScreenMonitor.hpp"

#include "core/Shell/FullScreenDetector.hpp"
#include "core/Shell/ScreenCoordinateConverter.hpp"

namespace orvi {

FullScreenMonitor::FullScreenMonitor(
    WindowList &windows, Workspace &workspace, Screens &screens, MainQueue &mainQueue)
    : m_windows(windows)
    , m_workspace(workspace)
    , m_screens(screens)
    , m_mainQueue(mainQueue)
    , m_self(std::make_shared<FullScreenMonitor *>(this))
{
}

FullScreenMonitor::~FullScreenMonitor()
{
    // Stopping here drops the subscriptions whose lambdas capture this before the object goes
    // away.
    stop();
}

void FullScreenMonitor::start()
{
    if (m_running)
        return;
    m_running = true;
    m_desktopObserver = m_workspace.onDesktopChanged([this] { changed(); });
    m_activationObserver = m_workspace.onApplicationActivated([this] {
        // Each activation cancels the pending one, so a burst of activations yields a single
        // change activationDelay (0.6 s) after the last.
        m_afterActivation.cancel();
        m_afterActivation = m_mainQueue.after(activationDelay, [weak = std::weak_ptr(m_self)] {
            if (const auto self = weak.lock())
                (*self)->changed();
        });
    });
    m_listObserver = m_windows.onChanged([this] { changed(); });
    if (!m_windows.announcesChanges())
        schedulePoll();
}

void FullScreenMonitor::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_desktopObserver.reset();
    m_activationObserver.reset();
    m_listObserver.reset();
    m_afterActivation.cancel();
    m_poll.cancel();
}

void FullScreenMonitor::schedulePoll()
{
    // The next poll is scheduled before changed runs, so an onChange that calls stop cancels that
    // newly scheduled poll and the chain ends.
    m_poll = m_mainQueue.after(pollInterval, [weak = std::weak_ptr(m_self)] {
        const auto self = weak.lock();
        // A task firing after stop schedules nothing further, which ends the polling chain.
        if (!self || !(*self)->m_running)
            return;
        (*self)->schedulePoll();
        (*self)->changed();
    });
}

void FullScreenMonitor::changed()
{
    if (onChange)
        onChange();
}

QSet<QString> FullScreenMonitor::fullScreenKeys(
    const QList<ScreenInfo> &screens, const QStringList &keys) const
{
    const QList<ScreenInfo> all = m_screens.screens();
    if (all.isEmpty())
        return {};
    // The first screen's height is the reference the converter uses to map each screen frame into
    // the window list's coordinate space.
    const double primaryHeight = all.first().frame.height;
    // Orvi in front never counts.
    const auto front = m_workspace.frontApplication();
    // Without another application in front no window samples are gathered, so only compositor
    // areas can mark a screen.
    const bool otherInFront = front && front->pid != m_workspace.ownPid();
    QList<WindowSample> samples;
    if (otherInFront) {
        for (const ListedWindow &window : m_windows.onScreenWindows())
            samples.append({window.ownerPid, window.layer, window.bounds});
    }
    // What the compositor covers, whoever is in front, as windows of no application.
    QList<WindowSample> compositorSamples;
    for (const Rect &area : m_windows.compositorFullScreenAreas())
        compositorSamples.append({0, 0, area});
    QSet<QString> result;
    // Stops at the shorter of the two lists: with 3 screens and 2 keys only the first two screens
    // are checked.
    for (qsizetype i = 0; i < screens.size() && i < keys.size(); ++i) {
        const Rect frame = ScreenCoordinateConverter::cgRect(screens[i].frame, primaryHeight);
        if ((otherInFront && FullScreenDetector::isFullScreen(samples, front->pid, frame, tolerance))
            || FullScreenDetector::isFullScreen(compositorSamples, 0, frame, tolerance))
            result.insert(keys[i]);
    }
    return result;
}

} // namespace orvi
