#pragma once

// Where the mascot and the segment group go inside one closed pill, in the pill's own
// coordinates: origin at its top-left corner, y downward.

#include "core/Geometry/Geometry.hpp"
#include "core/Layout/OrviTolpaMode.hpp"

#include <optional>

namespace orvi {

struct OrviTolpaLayout {
    OrviTolpaMode mode = OrviTolpaMode::disabled;
    Size size;
    Rect tolpaFrame;
    Rect contentFrame;
    std::optional<OrviTolpaImage> image;

    static const OrviTolpaLayout disabled;

    bool showsTolpa() const { return mode != OrviTolpaMode::disabled; }
    bool hasPawOverhang() const;
    double windowExtraBottom() const;

    friend bool operator==(const OrviTolpaLayout &, const OrviTolpaLayout &) = default;
};

inline const OrviTolpaLayout OrviTolpaLayout::disabled {};

} // namespace orvi
