#pragma once

// A sign-in window the test drives: pages the user follows or opens as pop-ups go through the
// window's policy, cookies are planted by hand, and the user can close it.

#include "platform/SignInWindow.hpp"

namespace orvi {

class SimSignInWindow final : public SignInWindow {
public:
    void open(const QUrl &start, Policy policy, std::function<void()> onUserClosed) override
    {
        m_open = true;
        m_policy = std::move(policy);
        m_onUserClosed = std::move(onUserClosed);
        loaded = {start};
        ++openCount;
    }
    bool isOpen() const override { return m_open; }
    QList<WebCookie> cookies() const override { return storedCookies; }
    void closeAndWipe() override
    {
        if (!m_open)
            return;
        m_open = false;
        storedCookies.clear();
        ++wipeCount;
    }

    // The user follows a link; false when the policy cancelled it.
    bool navigate(const QUrl &url)
    {
        if (!m_open || !m_policy.allowsNavigation(url))
            return false;
        loaded.append(url);
        return true;
    }
    // A page asks for a new window.
    void requestNewWindow(const QUrl &url)
    {
        if (const std::optional<QUrl> target = m_open ? m_policy.sameWindowTarget(url) : std::nullopt)
            loaded.append(*target);
    }
    void userCloses()
    {
        // The window is still there while its closing is announced.
        if (m_open && m_onUserClosed)
            m_onUserClosed();
        m_open = false;
    }

    QList<WebCookie> storedCookies;
    QList<QUrl> loaded;
    int openCount = 0;
    int wipeCount = 0;

private:
    bool m_open = false;
    Policy m_policy;
    std::function<void()> m_onUserClosed;
};

} // namespace orvi
