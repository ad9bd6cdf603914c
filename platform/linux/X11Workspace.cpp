/*
 * Follows and changes which application is in front, through a dispatched X connection of its own.
 * Once connected, it watches property changes on the root. A _NET_CURRENT_DESKTOP change notifies
 * desktop listeners. A _NET_ACTIVE_WINDOW change notifies activation listeners only when the front
 * pid differs from the last one seen. Applications are found by the _NET_WM_PID of their windows,
 * searched top to bottom in _NET_CLIENT_LIST_STACKING. Waking from sleep comes from login1's
 * PrepareForSleep(false) on the system bus.
 */
#include "platform/linux/X11Workspace.hpp"

#include "platform/linux/ProcessIdentity.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// A source indication of 2 says the request comes from a pager acting for the user; window
// managers honour it without their focus-stealing checks.
constexpr uint32_t userSource = 2;
} // namespace

X11Workspace::X11Workspace(QObject *parent)
    : QObject(parent)
    , m_x(XcbConnection::Events::dispatched, XcbConnection::Connect::deferred)
{
    m_x.onConnected = [this] {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_x.get(), m_x.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x.get());
        // Seeds the last front pid so the application already in front is not announced by its
        // next activation.
        if (const auto front = frontApplication())
            m_lastFrontPid = front->pid;
    };
    m_x.onEvent = [this](const xcb_generic_event_t *event) { handleEvent(event); };
    // On the event loop's next turn: connecting to the system bus waits for it, and launch need not.
    // Matching on the service name makes QtDBus deliver only what login1's owner sends.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QDBusConnection::systemBus().connect(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, this, SLOT(prepareForSleep(bool)));
        },
        Qt::QueuedConnection);
}

std::optional<RunningApplication> X11Workspace::frontApplication() const
{
    const std::optional<uint32_t> active
        = m_x.value(m_x.root(), m_x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // A missing or none active window means no application is in front.
    if (!active || *active == XCB_WINDOW_NONE)
        return std::nullopt;
    return applicationOf(*active);
}

qint32 X11Workspace::ownPid() const
{
    return static_cast<qint32>(QCoreApplication::applicationPid());
}

std::optional<qint32> X11Workspace::pidOfApplication(const QString &name) const
{
    // Top-first, so the front-most window decides which pid is returned when several processes
    // share the name.
    for (const uint32_t window : clientsTopFirst()) {
        const std::optional<RunningApplication> application = applicationOf(window);
        if (application && application->name == name)
            return application->pid;
    }
    return std::nullopt;
}

bool X11Workspace::activate(const RunningApplication &application)
{
    for (const uint32_t window : clientsTopFirst()) {
        const std::optional<uint32_t> pid = m_x.value(window, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        // The pid is read unsigned and compared as signed.
        if (pid && static_cast<qint32>(*pid) == application.pid) {
            m_x.sendRootMessage(
                window, m_x.atom("_NET_ACTIVE_WINDOW"), {userSource, XCB_CURRENT_TIME, 0, 0, 0});
            // Only the top-most window of that process is asked to activate.
            return true;
        }
    }
    // False when no listed client carries the pid.
    return false;
}

void X11Workspace::activateSelf()
{
    // X11 activates windows, not applications: bring forward Orvi's top-most window that takes
    // the keyboard.
    const QWindowList ours = QGuiApplication::topLevelWindows();
    for (const uint32_t window : clientsTopFirst()) {
        for (const QWindow *candidate : ours) {
            // Skips Orvi windows that have no native window yet, are hidden, or refuse focus.
            if (candidate->handle() && candidate->winId() == window && candidate->isVisible()
                && !candidate->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
                m_x.sendRootMessage(
                    window, m_x.atom("_NET_ACTIVE_WINDOW"), {userSource, XCB_CURRENT_TIME, 0, 0, 0});
                return;
            }
        }
    }
}

void X11Workspace::prepareForSleep(bool sleeping)
{
    // PrepareForSleep(true) comes before sleeping; only false, sent on resume, is announced.
    if (!sleeping)
        m_wake.notify();
}

void X11Workspace::handleEvent(const xcb_generic_event_t *event)
{
    // Masking with 0x7f also accepts synthetic property events.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    // Only the root's properties matter here, the ones onConnected subscribed to.
    if (notify->window != m_x.root())
        return;
    if (notify->atom == m_x.atom("_NET_CURRENT_DESKTOP")) {
        m_desktopChanged.notify();
    } else if (notify->atom == m_x.atom("_NET_ACTIVE_WINDOW")) {
        // Announce a different application, not every window of the same one.
        const std::optional<RunningApplication> front = frontApplication();
        if (front && front->pid != m_lastFrontPid) {
            m_lastFrontPid = front->pid;
            m_applicationActivated.notify();
        }
    }
}

std::optional<RunningApplication> X11Workspace::applicationOf(xcb_window_t window) const
{
    const std::optional<uint32_t> pid = m_x.value(window, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    // A missing or zero pid names no application.
    if (!pid || *pid == 0)
        return std::nullopt;
    return RunningApplication {
        static_cast<qint32>(*pid), m_x.applicationClass(window), ProcessIdentity::applicationID(*pid)};
}

QList<uint32_t> X11Workspace::clientsTopFirst() const
{
    QList<uint32_t> clients = m_x.values(m_x.root(), m_x.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    // EWMH lists the stacking bottom to top; reversing it puts the top first.
    std::reverse(clients.begin(), clients.end());
    return clients;
}

} // namespace orvi
