/*
 * Sets and reads the EWMH state of Orvi's floating windows over Qt's own X11 connection.
 * applyFloatingPanelTraits writes _NET_WM_STATE and _NET_WM_DESKTOP directly onto the window.
 * reassertFloatingPanelTraits asks the window manager for the same states with client messages to
 * the root. readFloatingPanelTraits reads the properties back. All of them share one table of
 * atoms filled once per connection. Each function does nothing, or returns a default state, when
 * there is no X11 connection or no window.
 */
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
    // Null unless Qt runs on its xcb platform, which is exactly what isX11 reports.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

enum Atom { netWmState, skipTaskbar, skipPager, sticky, above, netWmDesktop, netActiveWindow, atomCount };
constexpr std::array<const char *, atomCount> atomNames {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_DESKTOP",
    "_NET_ACTIVE_WINDOW"};

// Every atom these traits use, asked for together once per connection: a round trip to the X server
// each, the first before a pill shows and again just after, would hold up its first frame.
xcb_atom_t atom(xcb_connection_t *c, Atom which)
{
    // Keyed by the connection pointer: a different connection asks again for every atom.
    static xcb_connection_t *askedOn = nullptr;
    static std::array<xcb_atom_t, atomCount> atoms {};
    if (askedOn != c) {
        std::array<xcb_intern_atom_cookie_t, atomCount> cookies {};
        // All requests go out before any reply is awaited, so the seven atoms cost one round trip
        // instead of seven.
        for (std::size_t i = 0; i < atomCount; ++i)
            cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(atomNames[i])), atomNames[i]);
        for (std::size_t i = 0; i < atomCount; ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
            // A failed intern leaves XCB_ATOM_NONE in the table.
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
        }
        askedOn = c;
    }
    return atoms[which];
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
    // The root of the setup's first screen.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Substructure redirect on the root makes the window manager, not the client, receive the
    // message.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
}

// Action 1 of a _NET_WM_STATE message adds the named states.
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
    const std::array<xcb_atom_t, 4> states {
        atom(c, skipTaskbar), atom(c, skipPager), atom(c, sticky), atom(c, above)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, netWmState), XCB_ATOM_ATOM, 32,
        static_cast<uint32_t>(states.size()), states.data());
    // 0xFFFFFFFF in _NET_WM_DESKTOP means every desktop.
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, id, atom(c, netWmDesktop), XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(c);
}

void reassertFloatingPanelTraits(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(c, netWmState);
    // Each message changes at most two states.
    sendToRoot(c, id, state, {addState, atom(c, skipTaskbar), atom(c, skipPager), userSource, 0});
    sendToRoot(c, id, state, {addState, atom(c, sticky), atom(c, above), userSource, 0});
    // For _NET_WM_DESKTOP the first field is the desktop and the second the source.
    sendToRoot(c, id, atom(c, netWmDesktop), {0xFFFFFFFF, userSource, 0, 0, 0});
    xcb_flush(c);
}

void requestKeyboard(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    sendToRoot(c, static_cast<xcb_window_t>(window->winId()), atom(c, netActiveWindow),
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
    const auto read = [&](Atom property, xcb_atom_t type) {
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
    const std::vector<uint32_t> states = read(netWmState, XCB_ATOM_ATOM);
    const auto has = [&](Atom name) { return std::ranges::find(states, atom(c, name)) != states.end(); };
    const std::vector<uint32_t> desktop = read(netWmDesktop, XCB_ATOM_CARDINAL);
    // Either the all-desktops value or the sticky state counts as being on every desktop.
    state.onAllDesktops = (!desktop.empty() && desktop.front() == 0xFFFFFFFF) || has(sticky);
    state.keptAbove = has(above);
    state.skipsTaskbar = has(skipTaskbar);
    state.skipsPager = has(skipPager);
    return state;
}

} // namespace orvi::X11WindowTraits
