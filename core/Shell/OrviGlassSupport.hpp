#pragma once

// The diagnostics line on how the tab bar's surfaces are drawn.

#include <QString>

namespace orvi::OrviGlassSupport {

// The tab bar's fallback, whether this build and the running system draw the system's glass, then
// `buildSDK` unchanged.
QString tabsDiagnosticLine(const QString &buildSDK, int osMajorVersion);

} // namespace orvi::OrviGlassSupport
