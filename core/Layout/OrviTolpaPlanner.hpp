#pragma once

// Decides whether and how the mascot shows in a closed pill, and how wide that pill must be.

#include "core/Geometry/Geometry.hpp"
#include "core/Layout/OrviTolpaLayout.hpp"
#include "core/Shell/IslandActivity.hpp"

#include <QList>

namespace orvi {

namespace OrviTolpaPlanner {

bool isOn(bool enabled, bool assetsAvailable, bool isPill);
OrviTolpaMode mode(bool tolpaOn, const QList<IslandSegment> &segments);
std::optional<OrviTolpaImage> image(OrviTolpaMode mode);

// The segments side by side, 8 pt apart, music 4 pt wider than without the mascot.
double groupWidth(const QList<IslandSegment> &segments);

// For the fixed capsule height of 26 pt.
Size collapsedSize(const QList<IslandSegment> &segments);

// The closed island's size: the mascot's when it shows, the plain island's otherwise.
Size islandSize(const QList<IslandSegment> &segments, bool tolpaOn);

OrviTolpaLayout layout(OrviTolpaMode mode, const QList<IslandSegment> &segments, Size size);

} // namespace OrviTolpaPlanner

} // namespace orvi
