#pragma once

// The key of each screen, computed over the list it belongs to: the shell keys its usable screens,
// the settings window and the diagnostics key every connected screen. A screen whose earlier twin
// is left out of the usable list gets its plain key there, and "@2" in the full list.

#include "platform/Screens.hpp"

#include <QStringList>

namespace orvi::ScreenIdentity {

// One key per screen of `screens`, in order.
QStringList uniqueKeys(const QList<ScreenInfo> &screens);

} // namespace orvi::ScreenIdentity
