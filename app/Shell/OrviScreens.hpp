#pragma once

// The screens that can carry a panel: every screen the system lists, as candidates of the screen
// filter, and the ones it keeps. Linux lists only active outputs; a screen showing the same area
// as an earlier one mirrors it; built-in panels are told by their connector name (eDP, LVDS, DSI).

#include "core/Shell/OrviDisplayDescriptor.hpp"
#include "core/Shell/OrviScreenFilter.hpp"
#include "platform/Screens.hpp"

#include <QHash>

namespace orvi {

namespace OrviScreens {

struct Candidates {
    QList<OrviScreenCandidate> candidates;
    // Candidate number (1 for the first screen, …) to its screen.
    QHash<quint32, ScreenInfo> screens;
};

bool isBuiltIn(const ScreenIdentityFields &screen);
Candidates candidates(const QList<ScreenInfo> &screens);
// The screens that pass the filter, in order; with `log`, writes
// "telas (<reason>): <filter line>" to the display log.
QList<ScreenInfo> usable(const QList<ScreenInfo> &screens, const QString &reason, bool log);

} // namespace OrviScreens

namespace ScreenIdentity {
// One descriptor per screen that has a key; the first screen is the main one.
QList<OrviDisplayDescriptor> descriptors(const QList<ScreenInfo> &screens, const QStringList &keys);
} // namespace ScreenIdentity

} // namespace orvi
