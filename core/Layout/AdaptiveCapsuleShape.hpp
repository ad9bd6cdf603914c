#pragma once

// The pill's outline: a capsule while small, a panel with curved corners once it has grown.

#include "core/Geometry/Geometry.hpp"

namespace orvi {

struct AdaptiveCapsuleShape {
    double expandedRadius = 26;

    // The corner radius for a rectangle of this size; the corners use the continuous style.
    double cornerRadius(Size size) const;

    friend bool operator==(const AdaptiveCapsuleShape &, const AdaptiveCapsuleShape &) = default;
};

} // namespace orvi
