/*
 * Routes simulated pointer events to local monitors when a sim panel window takes the pointer at
 * the event's location, and to global ones otherwise. A move first tells every panel window where
 * the pointer is. It then delivers a move event and, while the left button is held, a drag. A
 * press tells the window under the pointer before any monitor hears of it.
 */
#include "platform/sim/SimEventMonitors.hpp"

#include "platform/sim/SimPanelWindows.hpp"

namespace orvi {

Subscription SimEventMonitors::addGlobalMonitor(PointerEventKinds kinds, Handler handler)
{
    return m_monitors.add(PointerMonitorList::Scope::global, kinds, std::move(handler));
}

Subscription SimEventMonitors::addLocalMonitor(PointerEventKinds kinds, Handler handler)
{
    return m_monitors.add(PointerMonitorList::Scope::local, kinds, std::move(handler));
}

void SimEventMonitors::movePointer(Point location)
{
    m_location = location;
    if (m_windows) {
        // Copy: a hover callback may create or destroy windows.
        const auto windows = m_windows->windows();
        for (SimPanelWindow *window : windows)
            window->pointerMoved(location);
    }
    deliver({PointerEventKind::mouseMoved, location});
    if (m_leftDown)
        deliver({PointerEventKind::leftMouseDragged, location});
}

void SimEventMonitors::press(PointerEventKind button)
{
    // Only left and right presses are accepted, and only the left is tracked as held, so a right
    // press never produces drags.
    Q_ASSERT(button == PointerEventKind::leftMouseDown || button == PointerEventKind::rightMouseDown);
    if (button == PointerEventKind::leftMouseDown)
        m_leftDown = true;
    if (SimPanelWindow *window = m_windows ? m_windows->windowTakingPointerAt(m_location) : nullptr)
        window->pressMouse();
    deliver({button, m_location});
}

void SimEventMonitors::releaseLeft()
{
    m_leftDown = false;
    deliver({PointerEventKind::leftMouseUp, m_location});
}

void SimEventMonitors::deliver(const PointerEvent &event)
{
    // Routing uses the event's location, which for presses and releases is the stored pointer
    // location.
    const bool own = m_windows && m_windows->windowTakingPointerAt(event.location);
    m_monitors.deliver(own ? PointerMonitorList::Scope::local : PointerMonitorList::Scope::global, event);
}

} // namespace orvi
