#pragma once

// A desktop session the test sets: an X11 session of no named desktop until told otherwise.

#include "platform/DesktopSession.hpp"

namespace orvi {

class SimDesktopSession final : public DesktopSession {
public:
    DesktopSessionFacts facts() const override { return session; }

    DesktopSessionFacts session;
};

} // namespace orvi
