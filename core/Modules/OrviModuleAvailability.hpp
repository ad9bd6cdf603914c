#pragma once

// Which modules this release shows, home always first, and how flags and order stored by earlier
// builds are brought into this release's shape.

#include "core/Modules/ModuleID.hpp"

#include <QHash>
#include <QList>

namespace orvi::OrviModuleAvailability {

const ModuleID &homeID();
// The four modules shown besides home, in their default order.
const QList<ModuleID> &visibleOrder();
// The modules this release hides; kept as a record, nothing consults it.
const QList<ModuleID> &hiddenInV01();

// True for home and the visible modules.
bool isAvailable(const ModuleID &id);

// Home moved to the front (once) when the list names it; a list without home is returned unchanged.
QList<ModuleID> homeFirst(const QList<ModuleID> &ids);

// The four visible ids: those named in `saved` first, in its order, then the rest.
QList<ModuleID> migratedOrder(const QList<ModuleID> &saved);

// A flag for each visible module: the saved one, else true; when all four would be off, all are on.
QHash<ModuleID, bool> migratedEnabled(const QHash<ModuleID, bool> &saved);

} // namespace orvi::OrviModuleAvailability
