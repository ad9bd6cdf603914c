#pragma once

// Which output the user works on, where the compositor tells it and X11 cannot: XWayland keeps the
// pointer where it last saw it over an X11 window, which may be on another output by now. sway
// answers over its IPC. Frames are in shell coordinates. Main thread only.

#include "core/Geometry/Geometry.hpp"

#include <functional>
#include <optional>

namespace orvi {

class OutputFocus {
public:
    virtual ~OutputFocus() = default;
    // `done` gets the frame of the output the compositor has focused (the one its pointer moved
    // onto), or nothing when the compositor cannot tell or has not answered within a bounded wait.
    // It runs later on the main thread, never inside this call.
    virtual void askFocusedOutput(std::function<void(std::optional<Rect> frame)> done) = 0;
};

} // namespace orvi
