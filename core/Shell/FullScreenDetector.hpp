#pragma once

// Whether the front application shows a window covering a screen, from the on-screen window list.

#include "core/Geometry/Geometry.hpp"

#include <QList>
#include <optional>

namespace orvi {

// One window of the window list; bounds in its top-left-origin coordinates.
struct WindowSample {
    qint32 ownerPID = 0;
    qint64 layer = 0;
    Rect bounds;
    friend bool operator==(const WindowSample &, const WindowSample &) = default;
};

namespace FullScreenDetector {

// True when a normal-layer window of the front application covers the screen within the
// tolerance on every side; larger windows count.
bool isFullScreen(const QList<WindowSample> &windows, std::optional<qint32> frontmostPID,
    const Rect &screenFrame, double tolerance);

} // namespace FullScreenDetector

} // namespace orvi
