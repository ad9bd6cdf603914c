#include "platform/linux/XInputWheelNotches.hpp"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <utility>
#include <xcb/xinput.h>

namespace orvi {

namespace {
// The window whose live native window is `id`; a window without one is never asked (winId()
// would make one).
QWindow *windowWithNativeID(uint32_t id)
{
    for (QWindow *window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

// The device Qt knows by the server's id, as Qt's own wheel event names it.
const QPointingDevice *pointingDevice(uint16_t id)
{
    for (const QInputDevice *device : QInputDevice::devices())
        if (device->systemId() == id)
            if (const auto *pointing = qobject_cast<const QPointingDevice *>(device))
                return pointing;
    return QPointingDevice::primaryPointingDevice();
}
} // namespace

XInputWheelNotches::XInputWheelNotches(QObject *parent)
    : QObject(parent)
{
    // Qt's offscreen platform answers as X11 too, with no connection.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const xcb_query_extension_reply_t *xinput
        = connection ? xcb_get_extension_data(connection, &xcb_input_id) : nullptr;
    if (!xinput || !xinput->present)
        return;
    m_xinputOpcode = xinput->major_opcode;
    qGuiApp->installNativeEventFilter(this);
    qGuiApp->installEventFilter(this);
}

XInputWheelNotches::~XInputWheelNotches()
{
    if (m_xinputOpcode && qGuiApp) {
        qGuiApp->removeNativeEventFilter(this);
        qGuiApp->removeEventFilter(this);
    }
}

bool XInputWheelNotches::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto notch
        = XInputWheelNotch::from(static_cast<const xcb_generic_event_t *>(message), m_xinputOpcode);
    if (!notch || !windowWithNativeID(notch->window))
        return false;
    m_ledger.notchSeen({notch->window, notch->time}, notch->button);
    // More in one turn than stamps are kept would be forgotten before their turn ends.
    if (m_seen.size() < std::size_t(WheelNotchLedger::capacity))
        m_seen.push_back(*notch);
    // After Qt has delivered the events of what it read in this turn, the notch's among them.
    if (!std::exchange(m_deliveryQueued, true))
        QMetaObject::invokeMethod(this, &XInputWheelNotches::deliverLost, Qt::QueuedConnection);
    return false;
}

bool XInputWheelNotches::eventFilter(QObject *watched, QEvent *event)
{
    // Qt's own events come from the window system; Orvi's say they were made by the application.
    if (event->type() != QEvent::Wheel || !event->spontaneous() || !watched->isWindowType())
        return false;
    const auto *wheel = static_cast<const QWheelEvent *>(event);
    const auto *window = static_cast<const QWindow *>(watched);
    if (wheel->source() == Qt::MouseEventSynthesizedByApplication || !window->handle())
        return false;
    return !m_ledger.wheelPasses(
        {quint32(window->winId()), quint32(wheel->timestamp())}, wheel->angleDelta());
}

void XInputWheelNotches::deliverLost()
{
    m_deliveryQueued = false;
    for (const XInputWheelNotch &notch : std::exchange(m_seen, {})) {
        const int lost = m_ledger.takeLost({notch.window, notch.time}, notch.button);
        QWindow *window = lost > 0 ? windowWithNativeID(notch.window) : nullptr;
        if (!window)
            continue;
        QPoint angle = WheelNotchLedger::angleDelta(notch.button) * lost;
        // As Qt does: Alt turns the wheel's axis.
        const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
        if (modifiers & Qt::AltModifier)
            angle = angle.transposed();
        QWindowSystemInterface::handleWheelEvent(window, notch.time, pointingDevice(notch.device),
            QPointF(notch.x, notch.y), QPointF(notch.rootX, notch.rootY), QPoint(), angle, modifiers,
            Qt::NoScrollPhase, Qt::MouseEventSynthesizedByApplication);
    }
}

} // namespace orvi
