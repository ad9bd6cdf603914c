/*
 * Follows an EWMH window manager over a deferred XCB connection. Once connected, it watches
 * property changes on the root window and tracks the active window, moving a second subscription
 * (state and geometry) onto whichever window is active. handleEvent only raises m_pending; at the
 * end of each batch of dispatched events onBatchEnd sends one change notice. onScreenWindows then
 * does a fresh set of round trips for each client to build the list.
 */
#include "platform/linux/EwmhWindowList.hpp"

#include "platform/linux/ShellCoordinates.hpp"

#include <cstdlib>
#include <memory>
#include <utility>

namespace orvi {

namespace {
// The _NET_WM_DESKTOP value EWMH gives a window shown on every desktop.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

} // namespace

EwmhWindowList::EwmhWindowList()
    : m_x(XcbConnection::Events::dispatched, XcbConnection::Connect::deferred)
{
    // Runs once the deferred connection exists. Root property changes carry every announcement
    // that is not about the active window, and followActiveWindow subscribes to the window that is
    // active at that moment.
    m_x.onConnected = [this] {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_x.get(), m_x.root(), XCB_CW_EVENT_MASK, &mask);
        followActiveWindow();
    };
    m_x.onEvent = [this](const xcb_generic_event_t *event) { handleEvent(event); };
    m_x.onBatchEnd = [this] {
        // Clearing the flag as it is read turns any number of relevant events in one batch into a
        // single notice.
        if (std::exchange(m_pending, false))
            m_changed.notify();
    };
}

void EwmhWindowList::setCompositorFullScreenAreas(std::vector<Rect> areas)
{
    // An unchanged list sends no notice.
    if (areas == m_compositorAreas)
        return;
    m_compositorAreas = std::move(areas);
    m_changed.notify();
}

void EwmhWindowList::followActiveWindow()
{
    // A missing property counts as no active window; when the value has not changed, no requests
    // are sent.
    const xcb_window_t active
        = m_x.value(m_x.root(), m_x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW).value_or(XCB_WINDOW_NONE);
    if (active == m_active)
        return;
    // The masks are this connection's own, so the window's other clients see no difference. An
    // error for a window that has just gone arrives as an event and is ignored.
    if (m_active != XCB_WINDOW_NONE) {
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(m_x.get(), m_active, XCB_CW_EVENT_MASK, &none);
    }
    m_active = active;
    if (m_active != XCB_WINDOW_NONE) {
        // Structure events give the ConfigureNotify and DestroyNotify that handleEvent watches for
        // the active window.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x.get(), m_active, XCB_CW_EVENT_MASK, &mask);
    }
    // Sends the mask changes now rather than waiting for the next request to flush them.
    xcb_flush(m_x.get());
}

void EwmhWindowList::handleEvent(const xcb_generic_event_t *event)
{
    // The high bit marks events that came through SendEvent; it is masked off so those count like
    // any other.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window == m_x.root()) {
            if (notify->atom == m_x.atom("_NET_ACTIVE_WINDOW")) {
                followActiveWindow();
                m_pending = true;
            } else if (notify->atom == m_x.atom("_NET_CLIENT_LIST")
                || notify->atom == m_x.atom("_NET_CLIENT_LIST_STACKING")
                || notify->atom == m_x.atom("_NET_CURRENT_DESKTOP")) {
                m_pending = true;
            }
        } else if (notify->window == m_active && notify->atom == m_x.atom("_NET_WM_STATE")) {
            m_pending = true;
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        if (configure->window == m_active)
            m_pending = true;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        // The window is gone, so no mask is taken off it; the next _NET_ACTIVE_WINDOW change
        // subscribes to the new one.
        if (destroyed->window == m_active)
            m_active = XCB_WINDOW_NONE;
        break;
    }
    default:
        break;
    }
}

std::vector<ListedWindow> EwmhWindowList::onScreenWindows() const
{
    std::vector<ListedWindow> result;
    xcb_connection_t *c = m_x.get();
    // Without a connection the list is empty.
    if (!c)
        return result;
    const xcb_atom_t cardinal = XCB_ATOM_CARDINAL;
    const QList<uint32_t> stacking
        = m_x.values(m_x.root(), m_x.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    const std::optional<uint32_t> currentDesktop
        = m_x.value(m_x.root(), m_x.atom("_NET_CURRENT_DESKTOP"), cardinal);
    const xcb_atom_t pidAtom = m_x.atom("_NET_WM_PID");
    const xcb_atom_t stateAtom = m_x.atom("_NET_WM_STATE");
    const xcb_atom_t typeAtom = m_x.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktopAtom = m_x.atom("_NET_WM_DESKTOP");
    const xcb_atom_t hidden = m_x.atom("_NET_WM_STATE_HIDDEN");
    const xcb_atom_t fullScreen = m_x.atom("_NET_WM_STATE_FULLSCREEN");
    const xcb_atom_t above = m_x.atom("_NET_WM_STATE_ABOVE");
    const xcb_atom_t below = m_x.atom("_NET_WM_STATE_BELOW");
    const xcb_atom_t desktopType = m_x.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    const xcb_atom_t dockType = m_x.atom("_NET_WM_WINDOW_TYPE_DOCK");

    // The list is bottom to top; the shell wants front to back.
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
        const xcb_window_t window = *it;
        // Each of these replies waits for the server, so the cost grows with the number of
        // clients.
        auto attributes = std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)>(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const std::optional<uint32_t> pid = m_x.value(window, pidAtom, cardinal);
        if (!pid || *pid == 0)
            continue;
        const std::optional<uint32_t> desktop = m_x.value(window, desktopAtom, cardinal);
        // A window is skipped only when both values are known, it is not on all desktops, and its
        // desktop differs: on desktop 1, a window on 2 is left out, while one on 0xFFFFFFFF stays.
        if (desktop && currentDesktop && *desktop != allDesktops && *desktop != *currentDesktop)
            continue;
        const QList<uint32_t> states = m_x.values(window, stateAtom, XCB_ATOM_ATOM);
        const QList<uint32_t> types = m_x.values(window, typeAtom, XCB_ATOM_ATOM);
        if (states.contains(hidden) || types.contains(desktopType))
            continue;

        auto geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
        // Geometry is relative to the parent, which may be a frame, so the origin is translated to
        // root coordinates.
        auto origin = std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>(
            xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, window, m_x.root(), 0, 0), nullptr),
            &std::free);
        if (!geometry || !origin)
            continue;

        ListedWindow listed;
        listed.ownerPid = static_cast<qint32>(*pid);
        listed.ownerName = m_x.applicationClass(window);
        // Dock outranks above, which outranks below: a dock that also has STATE_ABOVE gets 20.
        listed.layer = types.contains(dockType) ? dockLayer
            : states.contains(above)            ? aboveLayer
            : states.contains(below)            ? belowLayer
                                                : 0;
        listed.bounds = ShellCoordinates::windowListRect(ShellCoordinates::fromRootPixels(
            QRectF(origin->dst_x, origin->dst_y, geometry->width, geometry->height)));
        listed.isFullScreen = states.contains(fullScreen);
        result.push_back(std::move(listed));
    }
    return result;
}

} // namespace orvi
