#include "platform/linux/X11LostWindows.hpp"

#include "platform/SystemLog.hpp"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The window whose live native window is `id`; a window without one is never asked (winId()
// would make one).
QWindow *windowWithNativeID(xcb_window_t id)
{
    for (QWindow *window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}
} // namespace

X11LostWindows::X11LostWindows(SystemLog *log)
    : m_log(log)
{
    if (qGuiApp)
        qGuiApp->installNativeEventFilter(this);
}

X11LostWindows::~X11LostWindows()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11LostWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const xcb_window_t id = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
    // Qt's own destroy lets go of the native window first: a window still holding it lost it.
    QWindow *lost = windowWithNativeID(id);
    if (!lost)
        return false;
    if (m_log)
        m_log->write(SystemLogLevel::error, u"display"_s,
            u"janela \""_s + lost->title() + u"\" destruída por fora; refeita ao mostrar de novo"_s);
    // Not while Qt is still delivering this event to the window.
    QMetaObject::invokeMethod(
        lost,
        [lost = QPointer(lost), id] {
            if (lost && lost->handle() && lost->winId() == id)
                lost->destroy();
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace orvi
