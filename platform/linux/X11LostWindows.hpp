#pragma once

// Orvi's windows whose X window another client destroyed (a window manager's close that destroys
// instead of asking, a tool). Qt keeps such a window "shown" with nothing on screen: showing it
// again does nothing, and it still counts as one of Orvi's visible windows. Its native part is
// dropped on the next turn of the loop, so the window reads as hidden and its next show() makes a
// new X window around the same content.

#include <QAbstractNativeEventFilter>

namespace orvi {

class SystemLog;

class X11LostWindows final : private QAbstractNativeEventFilter {
public:
    // Needs a running QGuiApplication; on another platform it never sees an X event. Each loss is
    // written to `log` (the display category), when given.
    explicit X11LostWindows(SystemLog *log = nullptr);
    ~X11LostWindows() override;
    X11LostWindows(const X11LostWindows &) = delete;
    X11LostWindows &operator=(const X11LostWindows &) = delete;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    SystemLog *m_log;
};

} // namespace orvi
