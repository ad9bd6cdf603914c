#pragma once

// Between the screen coordinates (origin bottom-left, y up) and the window list's
// (origin top-left of the primary screen, y down).

#include "core/Geometry/Geometry.hpp"

namespace orvi {

namespace ScreenCoordinateConverter {
Rect cgRect(const Rect &fromScreen, double primaryScreenHeight);
} // namespace ScreenCoordinateConverter

} // namespace orvi
