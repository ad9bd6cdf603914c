#pragma once

// The key of each screen: computed over the full list of screens, so that a screen has one key in
// the settings window and in the shell, whether or not a twin before it is left out.

#include "platform/Screens.hpp"

#include <QStringList>

namespace orvi::ScreenIdentity {

// One key per screen of `all`, in order.
QStringList uniqueKeys(const QList<ScreenInfo> &all);

// The keys of `subset`, each as it is in `all`; a screen missing from `all` gets its key computed
// as if it came after every screen there.
QStringList keys(const QList<ScreenInfo> &subset, const QList<ScreenInfo> &all);

} // namespace orvi::ScreenIdentity
