#pragma once

// Other applications' windows, read and placed: the window under a point, its position and size,
// and its frame written. Positions are window coordinates (origin at the top-left of the primary
// screen, y down) of the window's outer frame, decorations included. Every call may wait on the
// window system, each for a short time-out at most: callers run them on a WorkerQueue, never on
// the main thread.

#include "core/Split/SplitWindowProbe.hpp"

namespace orvi {

// Which parts of one frame write the window took.
struct WindowFrameWrite {
    bool position = false;
    bool size = false;
    friend bool operator==(const WindowFrameWrite &, const WindowFrameWrite &) = default;
};

class WindowAccess {
public:
    virtual ~WindowAccess() = default;
    // The top-level window under the point and what lies there; `ownPid` is Orvi's process: its
    // windows are reported as "elemento do próprio Orvi" without a window.
    virtual SplitWindowProbe probe(Point point, qint32 ownPid) = 0;
    virtual std::optional<Point> position(SplitWindowHandle window) = 0;
    virtual std::optional<Size> size(SplitWindowHandle window) = 0;
    // One step of an animation: the position, then the size.
    virtual WindowFrameWrite setFrame(SplitWindowHandle window, const Rect &frame) = 0;
    // The final placement; true only when every write succeeded.
    virtual bool apply(SplitWindowHandle window, const Rect &frame) = 0;
};

} // namespace orvi
