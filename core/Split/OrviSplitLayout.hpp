#pragma once

// The four places a dragged window can be dropped on, in the tray's order from left to right.

#include "core/Geometry/Geometry.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class OrviSplitLayout { leftHalf, rightHalf, maximize, centered };

namespace OrviSplitLayouts {
QString rawValue(OrviSplitLayout layout);
// Raw values match exactly, letter case included.
std::optional<OrviSplitLayout> fromRaw(const QString &raw);
QList<OrviSplitLayout> allCases();
QString title(OrviSplitLayout layout);
// The layout as fractions of a unit square, origin at the top-left, y down.
Rect unitRect(OrviSplitLayout layout);
} // namespace OrviSplitLayouts

} // namespace orvi
