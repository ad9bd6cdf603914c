#pragma once

// The guard of the calls that touch windows: they must run on the main thread. A call made
// elsewhere is logged as a fault on the display log, and the caller runs it again on the main queue.

#include <QString>

namespace orvi::OrviMainThread {

// True on the main thread (or before the application object exists). Otherwise writes
// "<name> chamado fora da main thread; reagendado" at fault level and returns false.
bool check(const QString &name);

} // namespace orvi::OrviMainThread
