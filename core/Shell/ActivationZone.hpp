#pragma once

// The rectangle around a closed pill or notch in which hovering or clicking opens the panel:
// a little larger than the shape, reaching 1 pt past the screen's top edge.

#include "core/Geometry/Geometry.hpp"

namespace orvi {

struct ActivationZone {
    static constexpr double sideMargin = 6;
    static constexpr double belowMargin = 2;
    static constexpr double edgeSlop = 1;

    Rect rect;

    static ActivationZone make(const Rect &collapsedFrame, const Rect &screenFrame);

    // Edges included; an empty or negative zone contains nothing.
    bool contains(Point point) const;

    friend bool operator==(const ActivationZone &, const ActivationZone &) = default;
};

} // namespace orvi
