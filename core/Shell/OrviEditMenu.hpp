#pragma once

// The edit commands, their titles and key equivalents (Command implied), shared by the panel
// and the main menu.

#include "core/Shell/OrviEditShortcut.hpp"

#include <QList>
#include <QString>

namespace orvi {

struct OrviEditMenuEntry {
    QString title;
    OrviEditAction action = OrviEditAction::undo;
    QString keyEquivalent;
    bool shift = false;
    bool option = false;
    friend bool operator==(const OrviEditMenuEntry &, const OrviEditMenuEntry &) = default;
};

namespace OrviEditMenu {
const QList<OrviEditMenuEntry> &entries();
} // namespace OrviEditMenu

} // namespace orvi
