#pragma once

// Pointer monitors driven by the test: moving the pointer or pressing a button delivers the event
// to the local monitors when it lands on one of the given sim panel windows, else to the global
// ones, and tells those windows the pointer moved (their hover callbacks).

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

    void movePointer(Point location);
    // A press of the left or right button where the pointer is (the window under it hears of it).
    void press(PointerEventKind button);

    int globalMonitorCount() const { return m_monitors.count(PointerMonitorList::Scope::global); }
    int localMonitorCount() const { return m_monitors.count(PointerMonitorList::Scope::local); }

private:
    void deliver(const PointerEvent &event);

    SimPanelWindows *m_windows;
    PointerMonitorList m_monitors;
    Point m_location;
};

} // namespace orvi
