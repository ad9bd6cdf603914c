#pragma once

// The bridge that mirrors every entry of the program's log to the system log.

#include <QString>

namespace orvi {

class DiagnosticsLog;
class SystemLog;

namespace OrviOSLog {
// Replaces the log's sink: each entry's cleaned message goes to the system log under its category,
// at error level for an error and info level otherwise. The system log must outlive the log's use.
void install(DiagnosticsLog &log, SystemLog &systemLog);
// The launch line, straight to the system log (category "app"); a missing value reads "?".
void logLaunch(
    SystemLog &systemLog, const QString &shortVersion, const QString &build, const QString &osVersion);
} // namespace OrviOSLog

} // namespace orvi
