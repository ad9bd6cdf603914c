#pragma once

// Pointer monitors over XInput 2 on the root window: raw button presses and releases and raw motion
// (delivered whatever window or grab has the pointer) and ordinary XI2 motion, which synthetic moves produce
// instead of raw motion but which stops at any window that selects motion itself. Moves read in one
// batch are coalesced into one. While the left button is held a move is also a drag; as a window
// manager moving a window grabs the pointer, which stops ordinary motion, the pointer is also read
// at 60 Hz while drags are wanted and the button is held. Only the pointer events some monitor
// wants are selected; keys never are. An event whose
// pointer lies over one of Orvi's own windows goes to the local monitors, any other to the global
// ones. Without a display or XInput 2.2 no event ever arrives.

#include "platform/EventMonitors.hpp"
#include "platform/PointerMonitorList.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <QHash>
#include <QPointF>
#include <QTimer>

#include <optional>
#include <utility>

namespace orvi {

class XInputEventMonitors final : public EventMonitors {
public:
    XInputEventMonitors();

    Subscription addGlobalMonitor(PointerEventKinds kinds, Handler handler) override;
    Subscription addLocalMonitor(PointerEventKinds kinds, Handler handler) override;
    Point pointerLocation() const override;
    bool isLeftButtonDown() const override;

    bool isAvailable() const { return m_x.isValid() && m_xiOpcode != 0; }

private:
    void selectWantedEvents();
    void handleEvent(const xcb_generic_event_t *event);
    void deliver(PointerEventKind kind, QPointF rootPixels, xcb_window_t topLevel);
    void deliverPendingMove();
    bool isOwnTopLevel(xcb_window_t topLevel);
    void leftButtonChanged(bool down);
    void pollDrag();

    mutable XcbConnection m_x;
    PointerMonitorList m_monitors;
    uint8_t m_xiOpcode = 0;
    uint32_t m_selected = 0;
    // A move seen in the current batch: its place when the event carried one, else asked for.
    bool m_movePending = false;
    std::optional<std::pair<QPointF, xcb_window_t>> m_pendingMove;
    // Orvi's windows and the top-level window that holds each; dropped when one is reparented.
    QHash<xcb_window_t, xcb_window_t> m_topLevels;
    bool m_leftDown = false;
    QTimer m_dragPoll;
    QPointF m_lastDragPixels;
};

} // namespace orvi
