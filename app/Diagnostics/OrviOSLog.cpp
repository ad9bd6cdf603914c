#include "app/Diagnostics/OrviOSLog.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/SystemLog.hpp"

namespace orvi {

void OrviOSLog::install(DiagnosticsLog &log, SystemLog &systemLog)
{
    log.setSink([&systemLog](const QString &category, const QString &message, bool isError) {
        systemLog.write(isError ? SystemLogLevel::error : SystemLogLevel::info, category, message);
    });
}

} // namespace orvi
