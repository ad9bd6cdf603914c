#pragma once

// The welcome alert's lines for the modules this build registers: a module that is not there is
// never announced, and the clipboard's sentence shows only with the clipboard. The last line
// points to the permissions guide in the settings.

#include "core/Modules/ModuleDescriptor.hpp"

#include <QList>
#include <QStringList>

namespace orvi::WelcomeText {

// The alert's title.
QString title();

// The informative lines, in order, for the registered modules in display order.
QStringList lines(const QList<ModuleDescriptor> &registered);

// "A", "A e B", "A, B e C".
QString joinedTitles(const QStringList &titles);

} // namespace orvi::WelcomeText
