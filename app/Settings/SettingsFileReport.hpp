#pragma once

// Tells about a problem with the preferences file: a line in the diagnostics log and, for what
// loading found, a notice the user sees (in the panel when its alert cannot show).

#include "core/Settings/SettingsFileProblem.hpp"

namespace orvi {

class Alerts;
class DialogNotice;

namespace SettingsFileReport {
inline const QString logCategory = QStringLiteral("ajustes");

void report(const SettingsFileProblem &problem, Alerts &alerts, DialogNotice &notice);
} // namespace SettingsFileReport

} // namespace orvi
