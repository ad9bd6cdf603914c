/*
 * Mirrors each diagnostics log entry to the system log, and writes a launch line straight to the
 * system log.
 */
#include "app/Diagnostics/OrviOSLog.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/SystemLog.hpp"

namespace orvi {

void OrviOSLog::install(DiagnosticsLog &log, SystemLog &systemLog)
{
    // The sink captures systemLog by reference, so every entry logged after install relies on it
    // still existing.
    log.setSink([&systemLog](const QString &category, const QString &message, bool isError) {
        systemLog.write(isError ? SystemLogLevel::error : SystemLogLevel::info, category, message);
    });
}

void OrviOSLog::logLaunch(
    SystemLog &systemLog, const QString &shortVersion, const QString &build, const QString &osVersion)
{
    // An empty build, for instance, reads "build ?" in the launch line.
    const auto orUnknown = [](const QString &v) { return v.isEmpty() ? QStringLiteral("?") : v; };
    systemLog.write(SystemLogLevel::info, QStringLiteral("app"),
        QStringLiteral("Orvi launch v%1 build %2 (%3)")
            .arg(orUnknown(shortVersion), orUnknown(build), orUnknown(osVersion)));
}

} // namespace orvi
