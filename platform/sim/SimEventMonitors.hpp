#pragma once

// Pointer monitors driven by the test: moving the pointer or pressing a button delivers the event
// to the local monitors when it lands on one of the given sim panel windows, else to the global
// ones, and tells those windows the pointer moved (their hover callbacks). While the left button
// is held, a move is also a drag.

#include "platform/EventMonitors.hpp"
#include "platform/PointerMonitorList.hpp"

namespace orvi {

class SimPanelWindows;

class SimEventMonitors final : public EventMonitors {
public:
    explicit SimEventMonitors(SimPanelWindows *windows = nullptr)
        : m_windows(windows)
    {
    }

    Subscription addGlobalMonitor(PointerEventKinds kinds, Handler handler) override;
    Subscription addLocalMonitor(PointerEventKinds kinds, Handler handler) override;
    Point pointerLocation() const override { return m_location; }
    bool isLeftButtonDown() const override { return m_leftDown; }

    void movePointer(Point location);
    // A press of the left or right button where the pointer is (the window under it hears of it).
    void press(PointerEventKind button);
    // The left button goes up where the pointer is.
    void releaseLeft();

    int globalMonitorCount() const { return m_monitors.count(PointerMonitorList::Scope::global); }
    int localMonitorCount() const { return m_monitors.count(PointerMonitorList::Scope::local); }

private:
    void deliver(const PointerEvent &event);

    SimPanelWindows *m_windows;
    PointerMonitorList m_monitors;
    Point m_location;
    bool m_leftDown = false;
};

} // namespace orvi
