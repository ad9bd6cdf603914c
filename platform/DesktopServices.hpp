#pragma once

// The desktop's services Orvi relies on, probed on request: the keyring, the notification server,
// the tray, the X server with XTest, perl with Net::DBus, xdg-open.

#include "core/Permissions/DesktopRequirements.hpp"

#include <functional>

namespace orvi {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Answers once, later, on the main thread; a probe never asks the user anything.
    virtual void probe(std::function<void(const DesktopServicesState &)> done) = 0;
};

} // namespace orvi
