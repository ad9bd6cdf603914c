#pragma once

// The shell command line that starts the program again after a short wait: the executable's path
// travels as a positional parameter, never inside the script text.

#include <QString>
#include <QStringList>

namespace orvi::RelaunchCommand {

inline const QString executable = QStringLiteral("/bin/sh");

// "-c", "sleep <delay>; exec \"$1\"", "orvi-relaunch", the path. The delay is kept within 0.1 … 5 s
// (not a number: 5) and written with one decimal and a dot.
QStringList arguments(const QString &executablePath, double delaySeconds);

} // namespace orvi::RelaunchCommand
