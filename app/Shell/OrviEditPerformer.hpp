#pragma once

// The panel's own handling of edit keys: a key event as the core's key input, and an edit command
// performed on the focused item (a QML TextInput or TextEdit, or anything with the same methods).
// On Linux the edit keys use Control where the original used Command; Super stands for Control.

#include "core/Shell/OrviEditShortcut.hpp"

#include <QString>

class QKeyEvent;
class QObject;

namespace orvi::OrviEditPerformer {

OrviKeyInput input(const QKeyEvent &event);

// The action message of each command ("selectAll:", "copy:", …).
QString selector(OrviEditAction action);

// True when the command was performed. A focused item with a method
// `handleEmptySelectionCopy(selectionLength)` that returns true has handled a copy itself (the
// calculator copies its result when nothing is selected).
bool perform(OrviEditAction action, QObject *responder);

} // namespace orvi::OrviEditPerformer
