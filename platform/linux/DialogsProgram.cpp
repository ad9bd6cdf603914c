#include "platform/linux/DialogsProgram.hpp"

#include <QCoreApplication>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi::DialogsProgram {

namespace {
using DialogsHelperProtocol::Answer;

struct Run {
    QByteArray output;
    std::function<void(std::optional<Answer>)> done;
};

// Posted, so that `done` never runs inside the call that asked, even when the start fails at once.
void finish(QProcess *process, Run &run, std::optional<Answer> answer)
{
    process->deleteLater();
    if (!run.done)
        return;
    QMetaObject::invokeMethod(
        process->parent(), [done = std::exchange(run.done, {}), answer] { done(answer); },
        Qt::QueuedConnection);
}
} // namespace

QString installedPath()
{
    return QCoreApplication::applicationDirPath() + u"/../lib/orvi/orvi-dialogs"_s;
}

void ask(const QString &program, const DialogsHelperProtocol::Request &request, QObject *owner,
    std::function<void(std::optional<Answer>)> done)
{
    auto *process = new QProcess(owner);
    auto run = std::make_shared<Run>(Run {{}, std::move(done)});
    // The program's warnings belong in Orvi's own log; its answer never goes there.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Qt takes the instance name of a window's WM_CLASS from here, else from the program's file
    // name: the dialogs are Orvi's windows like any other.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"RESOURCE_NAME"_s, u"orvi"_s);
    process->setProcessEnvironment(environment);

    QObject::connect(process, &QProcess::readyReadStandardOutput, owner, [process, run] {
        run->output += process->readAllStandardOutput();
        if (run->output.size() > DialogsHelperProtocol::maxMessage)
            process->kill();
    });
    QObject::connect(process, &QProcess::errorOccurred, owner, [process, run](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qWarning("dialogs program not started: %s", qPrintable(process->errorString()));
        finish(process, *run, std::nullopt);
    });
    QObject::connect(
        process, &QProcess::finished, owner, [process, run](int exitCode, QProcess::ExitStatus status) {
            run->output += process->readAllStandardOutput();
            const std::optional<Answer> answer = status == QProcess::NormalExit && exitCode == 0
                ? DialogsHelperProtocol::decodeAnswer(run->output)
                : std::nullopt;
            if (!answer)
                qWarning("dialogs program ended without an answer (exit code %d)", exitCode);
            finish(process, *run, answer);
        });
    // An asker that is gone gets no answer, and its dialog goes with it.
    QObject::connect(owner, &QObject::destroyed, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished();
    });

    process->start(program, {});
    if (process->state() != QProcess::NotRunning) {
        process->write(DialogsHelperProtocol::encode(request));
        process->closeWriteChannel();
    }
}

} // namespace orvi::DialogsProgram
