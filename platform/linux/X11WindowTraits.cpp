#include "platform/linux/X11WindowTraits.hpp"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>
#include <xcb/xcb.h>

namespace orvi::X11WindowTraits {

namespace {
xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}
void sendToRoot(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
}

constexpr uint32_t addState = 1;
constexpr uint32_t userSource = 2;
} // namespace

bool isX11()
{
    return connection() != nullptr;
}

void applyFloatingPanelTraits(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Set on the unmapped window: the window manager reads these when the window is first mapped,
    // and Qt keeps atoms it did not set itself.
    const std::array<xcb_atom_t, 4> states {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
        atom(c, "_NET_WM_STATE_SKIP_PAGER"), atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_ABOVE")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
        static_cast<uint32_t>(states.size()), states.data());
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(c);
}

void reassertFloatingPanelTraits(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    // Each message changes at most two states.
    sendToRoot(c, id, state,
        {addState, atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER"), userSource,
            0});
    sendToRoot(c, id, state,
        {addState, atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_ABOVE"), userSource, 0});
    sendToRoot(c, id, atom(c, "_NET_WM_DESKTOP"), {0xFFFFFFFF, userSource, 0, 0, 0});
    xcb_flush(c);
}

void requestKeyboard(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    sendToRoot(c, static_cast<xcb_window_t>(window->winId()), atom(c, "_NET_ACTIVE_WINDOW"),
        {userSource, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0});
    xcb_flush(c);
}

FloatingPanelState readFloatingPanelTraits(const QWindow *window)
{
    FloatingPanelState state;
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return state;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto read = [&](const char *property, xcb_atom_t type) {
        std::vector<uint32_t> values;
        xcb_get_property_reply_t *reply
            = xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom(c, property), type, 0, 64), nullptr);
        if (reply && reply->format == 32 && reply->type == type) {
            const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    };
    const std::vector<uint32_t> states = read("_NET_WM_STATE", XCB_ATOM_ATOM);
    const auto has
        = [&](const char *name) { return std::ranges::find(states, atom(c, name)) != states.end(); };
    const std::vector<uint32_t> desktop = read("_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    state.onAllDesktops = (!desktop.empty() && desktop.front() == 0xFFFFFFFF) || has("_NET_WM_STATE_STICKY");
    state.keptAbove = has("_NET_WM_STATE_ABOVE");
    state.skipsTaskbar = has("_NET_WM_STATE_SKIP_TASKBAR");
    state.skipsPager = has("_NET_WM_STATE_SKIP_PAGER");
    return state;
}

} // namespace orvi::X11WindowTraits
