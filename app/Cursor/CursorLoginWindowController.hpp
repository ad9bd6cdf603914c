#pragma once

// The sign-in window of the Cursor usage feature: it opens the site's own page in a window with a
// store of its own, follows https pages only, hands over the session cookie once, and wipes its
// store whenever it closes.

#include "platform/MainQueue.hpp"

#include <QString>
#include <functional>

namespace orvi {

class SignInWindow;

class CursorLoginWindowController {
public:
    static constexpr double pollSeconds = 1;

    CursorLoginWindowController(SignInWindow &window, MainQueue &mainQueue,
        std::function<void(const QString &value)> onCookie, std::function<void()> onClosed);
    ~CursorLoginWindowController();

    void open();
    bool isOpen() const;
    // Stops the polling and wipes and closes the window; onClosed is not called for this closing.
    void closeAndWipe();

private:
    void schedulePoll();
    void poll();
    void userClosed();

    SignInWindow &m_window;
    MainQueue &m_mainQueue;
    std::function<void(const QString &)> m_onCookie;
    std::function<void()> m_onClosed;
    WorkItem m_pollTimer;
    bool m_delivered = false;
};

} // namespace orvi
