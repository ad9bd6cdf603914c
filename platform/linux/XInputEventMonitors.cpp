#include "platform/linux/XInputEventMonitors.hpp"

#include "platform/linux/ShellCoordinates.hpp"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <xcb/xinput.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr uint8_t leftButton = 1;
constexpr uint8_t rightButton = 3;

double fromFixed(xcb_input_fp1616_t value)
{
    return value / 65536.0;
}
} // namespace

XInputEventMonitors::XInputEventMonitors()
    : m_x(XcbConnection::Events::dispatched, XcbConnection::Connect::deferred)
{
    m_x.onConnected = [this] {
        xcb_connection_t *c = m_x.get();
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_input_id);
        if (!extension || !extension->present)
            return;
        auto version = std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)>(
            xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr), &std::free);
        if (!version || version->major_version < 2
            || (version->major_version == 2 && version->minor_version < 2))
            return;
        m_xiOpcode = extension->major_opcode;
        m_x.onEvent = [this](const xcb_generic_event_t *event) { handleEvent(event); };
        m_x.onBatchEnd = [this] { deliverPendingMove(); };
    };
    m_monitors.setOnChange([this] { selectWantedEvents(); });
    m_dragPoll.setInterval(16);
    m_dragPoll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_dragPoll, &QTimer::timeout, &m_x, [this] { pollDrag(); });
}

Subscription XInputEventMonitors::addGlobalMonitor(PointerEventKinds kinds, Handler handler)
{
    return m_monitors.add(PointerMonitorList::Scope::global, kinds, std::move(handler));
}

Subscription XInputEventMonitors::addLocalMonitor(PointerEventKinds kinds, Handler handler)
{
    return m_monitors.add(PointerMonitorList::Scope::local, kinds, std::move(handler));
}

Point XInputEventMonitors::pointerLocation() const
{
    xcb_connection_t *c = m_x.get();
    if (!c)
        return {};
    auto pointer = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.root()), nullptr), &std::free);
    m_x.scheduleDispatch();
    if (!pointer)
        return {};
    return ShellCoordinates::shellPoint(
        ShellCoordinates::fromRootPixels(QPointF(pointer->root_x, pointer->root_y)));
}

bool XInputEventMonitors::isLeftButtonDown() const
{
    xcb_connection_t *c = m_x.get();
    if (!c)
        return false;
    auto pointer = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.root()), nullptr), &std::free);
    m_x.scheduleDispatch();
    return pointer && (pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1);
}

void XInputEventMonitors::selectWantedEvents()
{
    if (!m_x.isValid() || !m_xiOpcode)
        return;
    const PointerEventKinds wanted = m_monitors.wantedKinds();
    uint32_t mask = 0;
    const bool drags = wanted.testFlag(PointerEventKind::leftMouseDragged);
    if (wanted.testFlag(PointerEventKind::mouseMoved) || drags)
        mask |= XCB_INPUT_XI_EVENT_MASK_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    if (wanted.testAnyFlags(PointerEventKind::leftMouseDown | PointerEventKind::rightMouseDown) || drags)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    if (wanted.testFlag(PointerEventKind::leftMouseUp) || drags)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (!drags)
        m_dragPoll.stop();
    if (mask == m_selected)
        return;
    m_selected = mask;
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } selection {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    xcb_input_xi_select_events(m_x.get(), m_x.root(), 1, &selection.head);
    xcb_flush(m_x.get());
}

void XInputEventMonitors::handleEvent(const xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_REPARENT_NOTIFY) {
        m_topLevels.remove(reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window);
        return;
    }
    if (type == XCB_DESTROY_NOTIFY) {
        m_topLevels.remove(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
        return;
    }
    if (type != XCB_GE_GENERIC)
        return;
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if (generic->extension != m_xiOpcode)
        return;
    switch (generic->event_type) {
    case XCB_INPUT_MOTION: {
        const auto *motion = reinterpret_cast<const xcb_input_motion_event_t *>(event);
        m_movePending = true;
        m_pendingMove = {QPointF(fromFixed(motion->root_x), fromFixed(motion->root_y)), motion->child};
        break;
    }
    case XCB_INPUT_RAW_MOTION:
        m_movePending = true;
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS: {
        const auto *press = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event);
        if (press->detail != leftButton && press->detail != rightButton)
            return;
        // Keep the order: a move read before the press is delivered before it.
        deliverPendingMove();
        // Raw events carry no position: ask where the pointer is and what lies under it.
        xcb_connection_t *c = m_x.get();
        auto pointer = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.root()), nullptr), &std::free);
        m_x.scheduleDispatch();
        if (press->detail == leftButton)
            leftButtonChanged(true);
        if (pointer) {
            m_lastDragPixels = QPointF(pointer->root_x, pointer->root_y);
            deliver(press->detail == leftButton ? PointerEventKind::leftMouseDown
                                                : PointerEventKind::rightMouseDown,
                QPointF(pointer->root_x, pointer->root_y), pointer->child);
        }
        break;
    }
    case XCB_INPUT_RAW_BUTTON_RELEASE: {
        const auto *release = reinterpret_cast<const xcb_input_raw_button_release_event_t *>(event);
        // Not held as far as we know, or already ended by the drag poll.
        if (release->detail != leftButton || !m_leftDown)
            return;
        deliverPendingMove();
        leftButtonChanged(false);
        xcb_connection_t *c = m_x.get();
        auto pointer = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.root()), nullptr), &std::free);
        m_x.scheduleDispatch();
        if (pointer)
            deliver(PointerEventKind::leftMouseUp, QPointF(pointer->root_x, pointer->root_y), pointer->child);
        break;
    }
    default:
        break;
    }
}

void XInputEventMonitors::deliverPendingMove()
{
    if (!std::exchange(m_movePending, false))
        return;
    std::optional<std::pair<QPointF, xcb_window_t>> move = std::exchange(m_pendingMove, std::nullopt);
    if (!move) {
        xcb_connection_t *c = m_x.get();
        auto pointer = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.root()), nullptr), &std::free);
        m_x.scheduleDispatch();
        if (!pointer)
            return;
        move = {QPointF(pointer->root_x, pointer->root_y), pointer->child};
    }
    deliver(PointerEventKind::mouseMoved, move->first, move->second);
    if (m_leftDown) {
        m_lastDragPixels = move->first;
        deliver(PointerEventKind::leftMouseDragged, move->first, move->second);
    }
}

void XInputEventMonitors::leftButtonChanged(bool down)
{
    m_leftDown = down;
    if (down && m_monitors.wantedKinds().testFlag(PointerEventKind::leftMouseDragged))
        m_dragPoll.start();
    else
        m_dragPoll.stop();
}

void XInputEventMonitors::pollDrag()
{
    xcb_connection_t *c = m_x.get();
    auto pointer = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.root()), nullptr), &std::free);
    m_x.scheduleDispatch();
    if (!pointer)
        return;
    const QPointF pixels(pointer->root_x, pointer->root_y);
    if (!(pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1)) {
        // The release was never seen (a grab swallowed it): end the drag here.
        leftButtonChanged(false);
        deliver(PointerEventKind::leftMouseUp, pixels, pointer->child);
        return;
    }
    if (pixels == m_lastDragPixels)
        return;
    m_lastDragPixels = pixels;
    deliver(PointerEventKind::leftMouseDragged, pixels, pointer->child);
}

void XInputEventMonitors::deliver(PointerEventKind kind, QPointF rootPixels, xcb_window_t topLevel)
{
    const Point location = ShellCoordinates::shellPoint(ShellCoordinates::fromRootPixels(rootPixels));
    const auto scope
        = isOwnTopLevel(topLevel) ? PointerMonitorList::Scope::local : PointerMonitorList::Scope::global;
    m_monitors.deliver(scope, {kind, location});
}

bool XInputEventMonitors::isOwnTopLevel(xcb_window_t topLevel)
{
    if (topLevel == XCB_WINDOW_NONE || QGuiApplication::platformName() != u"xcb"_s)
        return false;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->handle() || !window->isVisible())
            continue;
        const auto id = static_cast<xcb_window_t>(window->winId());
        auto cached = m_topLevels.constFind(id);
        if (cached == m_topLevels.cend()) {
            // Hear about reparenting by the window manager, which changes the top-level.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_x.get(), id, XCB_CW_EVENT_MASK, &mask);
            cached = m_topLevels.insert(id, m_x.topLevelAncestor(id));
        }
        if (*cached == topLevel)
            return true;
    }
    return false;
}

} // namespace orvi
