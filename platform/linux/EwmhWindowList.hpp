#pragma once

// The window list of an EWMH window manager: _NET_CLIENT_LIST_STACKING read front to back, each
// client with its _NET_WM_PID, WM_CLASS, _NET_WM_STATE and geometry. Clients on another desktop,
// minimized, unmapped, desktop backgrounds and clients without a pid are left out. Layers: 0 for
// ordinary windows, 3 for windows kept above, 20 for docks and panels, -1 for windows kept below.
// X11 has no overview mode that covers the screens. Changes are announced from property changes on
// the root window (the active window, the client lists, the current desktop) and from the active
// window's _NET_WM_STATE and geometry, once per batch of X events.

#include "platform/WindowList.hpp"
#include "platform/linux/XcbConnection.hpp"

namespace orvi {

class EwmhWindowList final : public WindowList {
public:
    EwmhWindowList();

    std::vector<ListedWindow> onScreenWindows() const override;
    bool hasOverviewMode() const override { return false; }
    std::vector<Rect> compositorFullScreenAreas() const override { return m_compositorAreas; }
    // What the compositor tells of its full-screen windows (window-list coordinates); a change is
    // announced.
    void setCompositorFullScreenAreas(std::vector<Rect> areas);
    bool announcesChanges() const override { return m_x.isValid(); }

    static constexpr int aboveLayer = 3;
    static constexpr int dockLayer = 20;
    static constexpr int belowLayer = -1;

private:
    void handleEvent(const xcb_generic_event_t *event);
    void followActiveWindow();

    mutable XcbConnection m_x;
    xcb_window_t m_active = XCB_WINDOW_NONE;
    bool m_pending = false;
    std::vector<Rect> m_compositorAreas;
};

} // namespace orvi
