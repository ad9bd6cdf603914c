#pragma once

// The panel windows' own guard: their calls must run on the main thread. A call made elsewhere is
// written to the display log as a fault with the call stack that made it, and the window runs it
// again on the main thread.

#include <QString>

namespace orvi {

class SystemLog;

namespace PanelThreadGuard {

// Frames of the call stack a fault line carries.
inline constexpr int stackDepth = 14;

// True on the main thread (or before the application object exists). Otherwise writes
// "<name> fora da main thread; pilha: <frames joined by " | ">" to `log` (when given) and returns
// false.
bool allow(const QString &name, SystemLog *log);

} // namespace PanelThreadGuard

} // namespace orvi
