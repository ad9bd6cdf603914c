/*
 * Logs each settings-file problem as an error under the ajustes category. Only when the problem
 * asks for it, it also shows a notice with a single acknowledgement button.
 */
#include "app/Settings/SettingsFileReport.hpp"

#include "app/Support/DialogNotice.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

void SettingsFileReport::report(const SettingsFileProblem &problem, Alerts &alerts, DialogNotice &notice)
{
    OrviLog::shared().error(logCategory, problem.logText());
    if (problem.needsNotice())
        notice.show(alerts, {problem.noticeTitle(), problem.noticeText(), {u"Entendi"_s}});
}

} // namespace orvi
