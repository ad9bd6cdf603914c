#pragma once

// Tells a real window drag from a press that only selects: the window must travel a few points
// from where it was when the press began. Window coordinates.

#include "core/Geometry/Geometry.hpp"

#include <optional>

namespace orvi {

struct OrviWindowDragDetector {
    static constexpr double minimumTravel = 3;

    std::optional<Point> startOrigin;
    // Stays true until end() or the next begin().
    bool isDraggingWindow = false;

    void begin(std::optional<Point> windowOrigin);
    // True once the window is at least minimumTravel from its start; an unknown origin never confirms.
    bool update(std::optional<Point> windowOrigin);
    void end();

    friend bool operator==(const OrviWindowDragDetector &, const OrviWindowDragDetector &) = default;
};

} // namespace orvi
