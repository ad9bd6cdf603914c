#pragma once

// Where the pointer is while X11 does not see it: in a Wayland session XWayland knows the pointer
// only while it is over X11 windows, and reports neither a leave nor a move once it is over a
// Wayland window. The session's compositor may tell (KWin through its scripting, GNOME through
// mutter's count of input). Areas are in shell coordinates. Main thread only.

#include "core/Geometry/Geometry.hpp"
#include "platform/Subscription.hpp"

#include <functional>

namespace orvi {

class PointerWatch {
public:
    virtual ~PointerWatch() = default;

    // Whether the compositor answers now.
    virtual bool isAvailable() const = 0;
    // Tells whether the pointer is inside `area` (edges included) at each crossing of its edge the
    // compositor can tell, over any window, until the subscription goes.
    [[nodiscard]] virtual Subscription watchPointer(
        const Rect &area, std::function<void(bool inside)> handler)
        = 0;
};

} // namespace orvi
