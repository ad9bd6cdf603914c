#pragma once

// The session as its environment tells at start (XDG_SESSION_TYPE, WAYLAND_DISPLAY,
// XDG_CURRENT_DESKTOP), read before anything changes that environment.

#include "platform/DesktopSession.hpp"

namespace orvi {

class EnvironmentDesktopSession final : public DesktopSession {
public:
    EnvironmentDesktopSession();
    DesktopSessionFacts facts() const override { return m_facts; }

private:
    DesktopSessionFacts m_facts;
};

} // namespace orvi
