#include "app/Settings/SettingsFileReport.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/Alerts.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

void SettingsFileReport::report(const SettingsFileProblem &problem, Alerts &alerts)
{
    OrviLog::shared().error(logCategory, problem.logText());
    if (problem.needsNotice())
        alerts.show(
            {problem.noticeTitle(), problem.noticeText(), {u"Entendi"_s}}, [](const AlertAnswer &) {});
}

} // namespace orvi
