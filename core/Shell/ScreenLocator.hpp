#pragma once

// Finds the screen under a point.

#include "core/Geometry/Geometry.hpp"

#include <QList>
#include <optional>

namespace orvi {

namespace ScreenLocator {

// The half-open test first, so a shared edge belongs to one screen only; then the closed test,
// so the outermost top and right edges still find their screen.
std::optional<qsizetype> index(Point point, const QList<Rect> &frames);

} // namespace ScreenLocator

} // namespace orvi
