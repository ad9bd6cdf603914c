/*
 * Remembers a window's origin when a press begins and confirms a drag once a later origin lies at
 * least `minimumTravel` points away. The confirmation then holds until `end` or the next `begin`.
 */
#include "core/Split/OrviWindowDragDetector.hpp"

#include <cmath>

namespace orvi {

void OrviWindowDragDetector::begin(std::optional<Point> windowOrigin)
{
    startOrigin = windowOrigin;
    isDraggingWindow = false;
}

bool OrviWindowDragDetector::update(std::optional<Point> windowOrigin)
{
    if (isDraggingWindow)
        return true;
    if (!startOrigin || !windowOrigin)
        return false;
    // Straight-line distance: a move of (2, 2) is about 2.83 points and does not confirm, while
    // (3, 0) does.
    if (std::hypot(windowOrigin->x - startOrigin->x, windowOrigin->y - startOrigin->y) >= minimumTravel) {
        isDraggingWindow = true;
        return true;
    }
    return false;
}

void OrviWindowDragDetector::end()
{
    startOrigin.reset();
    isDraggingWindow = false;
}

} // namespace orvi
