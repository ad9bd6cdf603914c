/*
 * Runs the adapter as real processes. The stream child is a QProcess owned by the runner; its
 * output goes through m_buffer, which cuts standard output into lines and keeps standard error.
 * One-shot runs go through ProcessRunner and come back through a QFutureWatcher. m_process names
 * the current stream child: handlers compare against it, and stop disconnects the old child, so a
 * replaced child never reaches the handlers. start always calls stop first.
 */
#include "app/MediaSources/ProcessAdapterRunner.hpp"

#include "platform/Clock.hpp"
#include "platform/linux/ProcessRunner.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi {

ProcessAdapterRunner::ProcessAdapterRunner(
    Clock &clock, QStringList candidates, QString home, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_candidates(std::move(candidates))
    , m_home(std::move(home))
{
}

ProcessAdapterRunner::~ProcessAdapterRunner()
{
    // Any child stopped earlier and still ending is a QObject child of the runner. It is
    // disconnected, so its deleteLater and handlers no longer fire, then killed and waited on for
    // up to one second.
    stop();
    // A child asked to end a moment ago may still run: it must not outlive its owner.
    for (QProcess *child : findChildren<QProcess *>()) {
        child->disconnect();
        child->kill();
        child->waitForFinished(1000);
    }
}

QStringList ProcessAdapterRunner::installedCandidates()
{
    // The installed place is ../lib/orvi/NowPlayingAdapter beside the executable. A development
    // folder, when given at build time, is tried after it.
    QStringList candidates {
        QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../lib/orvi/"_s + folderName)};
#ifdef ORVI_DEV_ADAPTER_DIR
    candidates.append(QStringLiteral(ORVI_DEV_ADAPTER_DIR));
#endif
    return candidates;
}

AdapterLocation ProcessAdapterRunner::locate() const
{
    return AdapterRunner::locate(m_candidates, m_home);
}

void ProcessAdapterRunner::start(const AdapterFiles &files, LineHandler onLine, ExitHandler onExit)
{
    stop();
    auto *child = new QProcess(this);
    child->setProgram(perl);
    child->setArguments(QStringList {files.script, files.framework} + streamArguments);
    child->setProcessEnvironment(childEnvironment());
    // Standard input is the null device, so the child reads end-of-file instead of waiting for
    // input.
    child->setStandardInputFile(QProcess::nullDevice());
    // The buffer is cleared, so stderrSnapshot and the exit text describe this child only.
    m_buffer.clear();
    m_startedAt = m_clock.uptime();
    m_onLine = std::move(onLine);
    m_onExit = std::move(onExit);

    connect(child, &QProcess::readyReadStandardOutput, this, [this, child] {
        const QList<QByteArray> lines = m_buffer.appendStdout(child->readAllStandardOutput());
        for (const QByteArray &line : lines) {
            // m_process is checked before each line because m_onLine may call stop or start, which
            // replaces the child mid-batch.
            if (m_process != child)
                return; // a handler stopped the stream
            m_onLine(line);
        }
    });
    connect(child, &QProcess::readyReadStandardError, this,
        [this, child] { m_buffer.appendStderr(child->readAllStandardError()); });
    connect(child, &QProcess::finished, this, [this, child](int code, QProcess::ExitStatus) {
        // Lines still in the pipe come before the exit.
        m_buffer.appendStderr(child->readAllStandardError());
        for (const QByteArray &line : m_buffer.appendStdout(child->readAllStandardOutput()))
            m_onLine(line);
        finish(child, code);
    });
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        // Only a failed launch is handled here; the child never ran, so no finished signal will
        // report it.
        if (error != QProcess::FailedToStart)
            return;
        const QString why = child->errorString();
        child->disconnect(this);
        child->deleteLater();
        // A start inside the handler may already have replaced the child, so m_process is cleared
        // only if it still names this one.
        if (m_process == child)
            m_process = nullptr;
        if (m_onExit)
            m_onExit(-1, why, 0);
    });
    m_process = child;
    child->start(QIODevice::ReadOnly);
}

// Disconnecting ends every further signal from the child. It stays in m_process until the next
// stop or start deletes it. seconds is measured on the uptime clock from start.
void ProcessAdapterRunner::finish(QProcess *child, qint32 code)
{
    child->disconnect(this);
    const double seconds = m_clock.uptime() - m_startedAt;
    if (m_onExit)
        m_onExit(code, QString::fromUtf8(m_buffer.keptStderr()), seconds);
}

void ProcessAdapterRunner::stop()
{
    QProcess *child = m_process;
    m_process = nullptr;
    if (!child)
        return;
    child->disconnect(this);
    // The child leaves m_process before anything else, so its pending lines are cut off. A child
    // that has ended is deleted later; a running one is asked to terminate and deletes itself once
    // finished.
    if (child->state() == QProcess::NotRunning) {
        child->deleteLater();
        return;
    }
    // Reaped when it ends; never reported.
    connect(child, &QProcess::finished, child, &QObject::deleteLater);
    child->terminate();
}

QString ProcessAdapterRunner::stderrSnapshot() const
{
    return QString::fromUtf8(m_buffer.keptStderr());
}

void ProcessAdapterRunner::runOnce(
    const AdapterFiles &files, const QStringList &tail, double timeout, RunHandler done)
{
    // The one-shot child drops the same variables by name, through the request, instead of through
    // childEnvironment.
    ProcessRequest request;
    request.executable = perl;
    request.arguments = QStringList {files.script, files.framework} + tail;
    request.timeout = timeout;
    request.removingEnvironment = cleanedEnvironment;
    // The command text is built up front, for the report.
    const QString command = commandText(files, tail, m_home);
    const double startedAt = m_clock.uptime();
    // A watcher owned by the runner: when the runner goes first (the program quits while a run is
    // out), the answer is simply dropped.
    auto *watcher = new QFutureWatcher<ProcessOutput>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
        [this, watcher, command, startedAt, done = std::move(done)] {
            // deleteLater waits for the event loop, so the watcher's result is still readable
            // below.
            watcher->deleteLater();
            const ProcessOutput output = watcher->result();
            SystemNowPlayingRun run;
            run.command = command;
            run.exitCode = output.status;
            run.timedOut = output.timedOut;
            run.launchError = output.launchError;
            run.stdoutText = output.stdout;
            run.stderrText = output.stderr;
            // The duration comes from the uptime clock and the finishing time from the wall clock.
            run.seconds = m_clock.uptime() - startedAt;
            run.finishedAt = m_clock.now();
            done(run);
        });
    watcher->setFuture(ProcessRunner::run(std::move(request)));
}

} // namespace orvi
