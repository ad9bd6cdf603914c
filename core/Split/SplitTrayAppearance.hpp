#pragma once

// How the layout tray looks on one screen, as the shell describes it: the shape it draws there,
// the user's surfaces and opacity, and the frame of the closed pill it shows (shell coordinates),
// none when it shows none.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/SurfaceStyle.hpp"

#include <optional>

namespace orvi {

struct SplitTrayAppearance {
    ShellStyle style = ShellStyle::pill;
    SurfaceStylePreference surfaceStyle = SurfaceStylePreference::automatic;
    ClosedSurfacePreference closedSurface = ClosedSurfacePreference::solidBlack;
    double backgroundOpacity = 1;
    std::optional<Rect> capsule;
    friend bool operator==(const SplitTrayAppearance &, const SplitTrayAppearance &) = default;
};

} // namespace orvi
