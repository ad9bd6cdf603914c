#pragma once

// The desktop session Orvi runs in: its type (X11, or Wayland with Orvi on XWayland) and the
// desktop's name. Fixed for the run.

#include "core/System/DesktopSessionFacts.hpp"

namespace orvi {

class DesktopSession {
public:
    virtual ~DesktopSession() = default;
    virtual DesktopSessionFacts facts() const = 0;
};

} // namespace orvi
