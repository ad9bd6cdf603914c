#pragma once

// What the compositor itself tells and does where an X11 client sees and reaches nothing: in a
// Wayland session XWayland knows the pointer only while it is over X11 windows, and can neither read
// nor place Wayland windows. KWin answers through its scripting; other compositors offer nothing.
// Areas and pointers are in shell coordinates, window frames in window coordinates (origin at the
// top-left of the primary screen, y down, decorations included). Main thread only.

#include "core/Geometry/Geometry.hpp"
#include "platform/PointerWatch.hpp"
#include "platform/Subscription.hpp"

#include <QString>
#include <functional>

namespace orvi {

// One step of a user's move of a window (by its title bar or with the desktop's move modifier), as
// the compositor reports it.
struct CompositorWindowMove {
    enum class Phase { start, step, finish };
    Phase phase = Phase::start;
    // The compositor's name for the window, for placeWindow.
    QString window;
    qint32 pid = 0;
    Point windowOrigin;
    Point pointer;
    friend bool operator==(const CompositorWindowMove &, const CompositorWindowMove &) = default;
};

// Its pointer watch tells the pointer's side of the area once the watch has started, then at each
// crossing.
class CompositorScripting : public PointerWatch {
public:
    // Reports the user's moves of windows, X11 ones included (X11 does not see the pointer while the
    // compositor moves a window), until the subscription goes, also from a compositor that starts
    // after the call.
    [[nodiscard]] virtual Subscription watchWindowMoves(
        std::function<void(const CompositorWindowMove &move)> handler)
        = 0;
    // Gives the window `frame`; `done` gets whether the compositor did, once it answers or a short
    // time-out ends the wait.
    virtual void placeWindow(const QString &window, const Rect &frame, std::function<void(bool placed)> done)
        = 0;
};

} // namespace orvi
