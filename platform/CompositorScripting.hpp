#pragma once

// What the compositor itself tells where an X11 client sees nothing: in a Wayland session XWayland
// knows the pointer only while it is over X11 windows, and keeps its last place there otherwise.
// KWin answers through its scripting; other compositors offer nothing. Areas are in shell
// coordinates. Main thread only.

#include "core/Geometry/Geometry.hpp"
#include "platform/Subscription.hpp"

#include <functional>

namespace orvi {

class CompositorScripting {
public:
    virtual ~CompositorScripting() = default;

    // Whether a compositor answers now.
    virtual bool isAvailable() const = 0;
    // Tells whether the pointer is inside `area` (edges included) once the watch has started, then
    // at each crossing of its edge, over any window, until the subscription goes.
    [[nodiscard]] virtual Subscription watchPointer(
        const Rect &area, std::function<void(bool inside)> handler)
        = 0;
};

} // namespace orvi
