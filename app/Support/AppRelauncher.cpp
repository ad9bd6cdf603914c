/*
 * Asks a detached shell to wait and start the executable again, then ends this process only if
 * that shell started.
 */
#include "app/Support/AppRelauncher.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/System/RelaunchCommand.hpp"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr double kRelaunchDelay = 0.8;
}

void AppRelauncher::relaunch(const QString &executablePath, const std::function<void()> &terminate)
{
    QProcess shell;
    shell.setProgram(RelaunchCommand::executable);
    shell.setArguments(RelaunchCommand::arguments(executablePath, kRelaunchDelay));
    // Standard input comes from the null device, so the detached shell never reads this process's
    // input.
    shell.setStandardInputFile(QProcess::nullDevice());
    if (!shell.startDetached()) {
        OrviLog::shared().log(u"app"_s, u"não consegui relançar: "_s + shell.errorString());
        return;
    }
    // Without a terminate callback both processes keep running.
    if (terminate)
        terminate();
}

} // namespace orvi
