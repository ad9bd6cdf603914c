/*
 * Opens the sign-in window and, on the main queue, polls its cookies every pollSeconds until one
 * passes CursorSession::accepts. That value goes to onCookie only after the window has been wiped.
 * A user who closes the window goes through userClosed instead, and the destructor also wipes.
 */
#include "app/Cursor/CursorLoginWindowController.hpp"

#include "core/Cursor/CursorSession.hpp"
#include "platform/SignInWindow.hpp"

namespace orvi {

CursorLoginWindowController::CursorLoginWindowController(SignInWindow &window, MainQueue &mainQueue,
    std::function<void(const QString &)> onCookie, std::function<void()> onClosed)
    : m_window(window)
    , m_mainQueue(mainQueue)
    , m_onCookie(std::move(onCookie))
    , m_onClosed(std::move(onClosed))
{
}

CursorLoginWindowController::~CursorLoginWindowController()
{
    closeAndWipe();
}

void CursorLoginWindowController::open()
{
    // An already open window is left as it is, so a second poll chain never starts.
    if (m_window.isOpen())
        return;
    // Reset so that each newly opened window can deliver one cookie.
    m_delivered = false;
    m_window.open(CursorSession::loginURL(),
        {&CursorLoginPolicy::allowsNavigation, &CursorLoginPolicy::sameWindowTarget},
        [this] { userClosed(); });
    schedulePoll();
}

bool CursorLoginWindowController::isOpen() const
{
    return m_window.isOpen();
}

void CursorLoginWindowController::closeAndWipe()
{
    m_pollTimer.cancel();
    m_window.closeAndWipe();
}

void CursorLoginWindowController::schedulePoll()
{
    m_pollTimer = m_mainQueue.after(pollSeconds, [this] { poll(); });
}

void CursorLoginWindowController::poll()
{
    if (!m_window.isOpen())
        return;
    for (const WebCookie &cookie : m_window.cookies()) {
        if (m_delivered || !CursorSession::accepts(cookie.name, cookie.domain, cookie.value))
            continue;
        m_delivered = true;
        // The value is copied and the window wiped before onCookie runs, and nothing after that
        // call touches this object.
        const QString value = cookie.value;
        // Signed in: the window has done its work.
        closeAndWipe();
        m_onCookie(value);
        return;
    }
    // No accepted cookie yet, so poll again; once the window has closed, the check at the top ends
    // the chain.
    schedulePoll();
}

void CursorLoginWindowController::userClosed()
{
    closeAndWipe();
    if (m_onClosed)
        m_onClosed();
}

} // namespace orvi
