#pragma once

// The system-log channel of the screen and panel code (category "display"). Its lines go straight
// to the system log and never enter the diagnostics log. Safe from any thread once installed.

#include "platform/SystemLog.hpp"

namespace orvi::OrviDisplayLog {

// Set once at launch, before any screen code runs; until then lines are dropped.
void install(SystemLog *log);
void write(SystemLogLevel level, const QString &message);

} // namespace orvi::OrviDisplayLog
