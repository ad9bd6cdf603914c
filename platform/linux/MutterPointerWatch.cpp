/*
 * Decides whether the pointer has left by comparing two times. One is the newest input Orvi's own
 * windows received, from Qt events and, when XInput is present, raw XCB events. The other is the
 * last input mutter's idle monitor counted anywhere. Each poll sends one GetIdletime call; its
 * answer either schedules the next poll or marks the pointer outside and stops polling until
 * Orvi's windows see input again. The counter m_watch tags every scheduled poll and reply, so
 * anything belonging to an ended watch is ignored.
 */
#include "platform/linux/MutterPointerWatch.hpp"

#include "platform/linux/DBusNameOwner.hpp"
#include "platform/linux/XInputDeviceInput.hpp"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QInputEvent>
#include <QWindow>

#include <algorithm>
#include <xcb/xinput.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString kMonitorName = u"org.gnome.Mutter.IdleMonitor"_s;

// Input a window of Orvi's got: the pointer (or the keyboard) is Orvi's.
bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

MutterPointerWatch::MutterPointerWatch(
    const QDBusConnection &bus, Clock &clock, MainQueue &queue, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_clock(clock)
    , m_queue(queue)
{
    // The watcher is set up first, then the owner is asked for, and the answer defers to any
    // change seen meanwhile; isAvailable() is true only while an owner is known.
    auto *watcher
        = new QDBusServiceWatcher(kMonitorName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &owner) { m_monitorOwner = owner; });
    askNameOwner(m_bus, kMonitorName, replyTimeoutMs, this, [this](const QString &owner) {
        // A change heard meanwhile is newer.
        if (m_monitorOwner.isEmpty())
            m_monitorOwner = owner;
    });
    // Qt's offscreen platform answers as X11 too, with no connection.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The XInput opcode stays 0 unless an X11 connection with the extension exists; 0 then keeps
    // the native filter from being installed.
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        const xcb_query_extension_reply_t *xinput = xcb_get_extension_data(connection, &xcb_input_id);
        if (xinput && xinput->present)
            m_xinputOpcode = xinput->major_opcode;
    }
}

MutterPointerWatch::~MutterPointerWatch()
{
    stop();
}

Subscription MutterPointerWatch::watchPointer(const Rect &, std::function<void(bool inside)> handler)
{
    // Before a monitor owner is known, an empty Subscription is returned and no handler is kept.
    if (!isAvailable())
        return {};
    // Ending the previous watch bumps m_watch, so that watch's pending poll and its subscription's
    // cancel become no-ops.
    stop();
    const quint64 watch = ++m_watch;
    m_handler = std::move(handler);
    m_outside = false;
    // The watch starts inside and counts its start as the last input, so only input that mutter
    // counts after this moment can report a leave.
    m_lastSeen = m_clock.uptime();
    QCoreApplication::instance()->installEventFilter(this);
    if (m_xinputOpcode)
        QCoreApplication::instance()->installNativeEventFilter(this);
    schedulePoll();
    // A cancel stops only its own watch: after a newer watchPointer, the stale cancel finds a
    // different m_watch and does nothing.
    return Subscription([this, watch] {
        if (m_watch == watch)
            stop();
    });
}

void MutterPointerWatch::stop()
{
    // Bumping the counter also voids an in-flight GetIdletime reply, which answered() checks
    // against it.
    ++m_watch;
    m_handler = nullptr;
    m_next.cancel();
    // The application may already be gone when this runs from the destructor.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
        app->removeNativeEventFilter(this);
    }
}

// When the input came: the X server stamps it (in milliseconds of the same monotonic clock as
// mutter's and the uptime, cut to 32 bits), which a busy Orvi handles later; now when unstamped or
// stamped ahead of now.
double MutterPointerWatch::inputTime(quint64 stamp) const
{
    const double now = m_clock.uptime();
    if (stamp == 0)
        return now;
    // Both times are cut to 32-bit milliseconds and subtracted with wrap-around, so the difference
    // stays right across the rollover. Example: now 100.000 s is 100000 ms, and a stamp of 99750
    // gives 250 ago, so 99.750 s; a stamp of 100020 gives a negative difference and counts as now.
    const auto nowMs = quint32(quint64(now * 1000));
    const auto ago = qint32(nowMs - quint32(stamp));
    return ago > 0 ? now - double(ago) / 1000 : now;
}

bool MutterPointerWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Only events addressed to windows count, and only while a watch is live; the filter never
    // consumes an event.
    if (m_handler && watched->isWindowType() && isInput(event))
        inputSeen(inputTime(static_cast<QInputEvent *>(event)->timestamp()));
    return false;
}

bool MutterPointerWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_handler || eventType != "xcb_generic_event_t")
        return false;
    const auto input
        = XInputDeviceInput::from(static_cast<const xcb_generic_event_t *>(message), m_xinputOpcode);
    if (!input)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    // Raw events count only for a window that already has a native handle; handle() is checked
    // first so that winId() does not create one.
    if (std::any_of(windows.cbegin(), windows.cend(),
            [window = input->window](const QWindow *w) { return w->handle() && w->winId() == window; }))
        inputSeen(inputTime(input->time));
    return false;
}

void MutterPointerWatch::inputSeen(double at)
{
    // Inputs can be handled out of stamp order, so only a newer time moves m_lastSeen.
    m_lastSeen = std::max(m_lastSeen, at);
    if (m_outside) {
        m_outside = false;
        // Polling restarts here because it stopped when the pointer went outside.
        schedulePoll();
        // The handler may end the watch.
        const auto handler = m_handler;
        handler(true);
    }
}

void MutterPointerWatch::schedulePoll()
{
    m_next.cancel();
    const quint64 watch = m_watch;
    m_next = m_queue.after(pollInterval, [this, watch] {
        if (m_watch == watch)
            poll();
    });
}

void MutterPointerWatch::poll()
{
    // At most one GetIdletime call is outstanding; a poll that falls due while one is pending just
    // reschedules itself.
    if (m_asking) {
        schedulePoll();
        return;
    }
    m_asking = true;
    // The ask time is taken before sending, so the input time derived from the reply is never
    // later than the real one.
    const double askedAt = m_clock.uptime();
    const QDBusMessage ask = QDBusMessage::createMethodCall(kMonitorName,
        u"/org/gnome/Mutter/IdleMonitor/Core"_s, u"org.gnome.Mutter.IdleMonitor"_s, u"GetIdletime"_s);
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, replyTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, watch = m_watch, askedAt] {
        call->deleteLater();
        // Cleared even for an ended watch, so a newer watch's polls are not held back by this
        // reply.
        m_asking = false;
        const QDBusMessage reply = call->reply();
        // Only a single unsigned 64-bit answer is used; an error, a time-out or any other shape
        // retries on the next interval if the watch is still the same.
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1
            && reply.arguments().first().metaType() == QMetaType::fromType<qulonglong>())
            answered(watch, askedAt, reply.arguments().first().toULongLong());
        else if (m_watch == watch)
            schedulePoll();
    });
}

void MutterPointerWatch::answered(quint64 watch, double askedAt, quint64 idleMs)
{
    if (m_watch != watch || m_outside)
        return;
    // The earliest the last input can have come: nothing after it reached Orvi's windows.
    const double inputAt = askedAt - double(idleMs) / 1000;
    // Example: asked at 50.000 s with 300 ms idle, the input was at 49.700 s. With Orvi's last
    // input at 49.695 s, that falls within the 0.01 s slack and polling continues. Against a last
    // input of 49.650 s, it would mark the pointer outside.
    if (inputAt <= m_lastSeen + sameInputSlack) {
        schedulePoll();
        return;
    }
    m_outside = true;
    // The handler is called through a copy, as in inputSeen. No poll is scheduled, so polling
    // resumes only when inputSeen sees input again.
    const auto handler = m_handler;
    handler(false);
}

} // namespace orvi
