#pragma once

// The notch-style outline whose radii move from their closed to their open values as the
// rectangle grows from the closed height to the open one.

#include "core/Layout/NotchShape.hpp"
#include "core/Shell/ScreenMetrics.hpp"

namespace orvi {

struct ProgressNotchShape {
    ShellStyle style = ShellStyle::notch;
    double collapsedHeight = 0;
    double expandedHeight = 0;

    double progress(double height) const;
    NotchRadii radii(double height) const;
    NotchShape notchShape(double height) const;

    friend bool operator==(const ProgressNotchShape &, const ProgressNotchShape &) = default;
};

} // namespace orvi
