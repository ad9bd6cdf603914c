#include "platform/linux/DialogsProgram.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using DialogsHelperProtocol::Answer;

bool isChooser(const DialogsHelperProtocol::Request &request)
{
    return !std::holds_alternative<AlertRequest>(request);
}
} // namespace

DialogsProgram::DialogsProgram(QString program, MainQueue &queue, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_queue(queue)
{
}

DialogsProgram::~DialogsProgram()
{
    m_showBound.cancel();
    m_answerBound.cancel();
    if (m_process) {
        m_process->disconnect();
        m_process->kill();
        m_process->waitForFinished();
    }
}

QString DialogsProgram::installedPath()
{
    return QCoreApplication::applicationDirPath() + u"/../lib/orvi/orvi-dialogs"_s;
}

void DialogsProgram::ask(const DialogsHelperProtocol::Request &request, std::function<void(Outcome)> done)
{
    if (isChooser(request) && (m_choosing || std::ranges::any_of(m_waiting, [](const Pending &p) {
            return isChooser(p.request);
        }))) {
        // Posted, so that `done` never runs inside the call that asked.
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done)] {
                if (done)
                    done(std::unexpected(u"já há uma janela de escolha aberta; termine a escolha nela"_s));
            },
            Qt::QueuedConnection);
        return;
    }
    m_waiting.push_back({request, std::move(done)});
    showNext();
}

void DialogsProgram::showNext()
{
    if (m_process || m_waiting.empty())
        return;
    Pending next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_done = std::move(next.done);
    m_choosing = isChooser(next.request);
    m_output.clear();
    m_shown = false;
    m_stopped.reset();

    auto *process = new QProcess(this);
    m_process = process;
    // The program's warnings belong in Orvi's own log; its answer never goes there.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Qt takes the instance name of a window's WM_CLASS from here, else from the program's file
    // name: the dialogs are Orvi's windows like any other.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"RESOURCE_NAME"_s, u"orvi"_s);
    process->setProcessEnvironment(environment);

    connect(process, &QProcess::readyReadStandardOutput, this, &DialogsProgram::readOutput);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qWarning("dialogs program not started: %s", qPrintable(process->errorString()));
        end(std::unexpected(
            u"o programa de diálogos do Orvi (orvi-dialogs) não foi encontrado ou não abriu"_s));
    });
    connect(process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        readOutput();
        if (m_stopped) {
            qWarning("dialogs program ended: %s", qPrintable(*m_stopped));
            return end(std::unexpected(*m_stopped));
        }
        const std::optional<Answer> answer = status == QProcess::NormalExit && exitCode == 0
            ? DialogsHelperProtocol::decodeAnswer(m_output)
            : std::nullopt;
        if (!answer) {
            qWarning("dialogs program ended without an answer (exit code %d)", exitCode);
            return end(std::unexpected(u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s));
        }
        // Callers take the path as it is, where an absolute one was promised.
        if (answer->path && !QDir::isAbsolutePath(*answer->path)) {
            qWarning("dialogs program answered a path that is not absolute");
            return end(std::unexpected(u"o programa de diálogos do Orvi devolveu um caminho incompleto"_s));
        }
        end(*answer);
    });

    m_showBound = m_queue.after(
        showTimeout, [this] { stop(u"o programa de diálogos do Orvi não mostrou a janela a tempo"_s); });
    m_answerBound = m_queue.after(
        answerTimeout, [this] { stop(u"a janela ficou aberta por mais de uma hora e foi fechada"_s); });
    process->start(m_program, {});
    if (process->state() != QProcess::NotRunning) {
        process->write(DialogsHelperProtocol::encode(next.request));
        process->closeWriteChannel();
    }
}

void DialogsProgram::readOutput()
{
    if (!m_process)
        return;
    m_output += m_process->readAllStandardOutput();
    if (!m_shown && DialogsHelperProtocol::takeShown(m_output)) {
        m_shown = true;
        m_showBound.cancel();
    }
    if (m_output.size() > DialogsHelperProtocol::maxMessage)
        stop(u"o programa de diálogos do Orvi respondeu demais"_s);
}

void DialogsProgram::stop(const QString &why)
{
    if (!m_process || m_stopped)
        return;
    m_stopped = why;
    m_process->kill();
}

void DialogsProgram::end(Outcome outcome)
{
    m_showBound.cancel();
    m_answerBound.cancel();
    QProcess *process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    process->deleteLater();
    m_choosing = false;
    // Posted, so that `done` never runs inside the call that asked, even when the start fails at
    // once; the next dialog starts once this one's asker has had its answer.
    QMetaObject::invokeMethod(
        this,
        [this, done = std::exchange(m_done, {}), outcome = std::move(outcome)] {
            if (done)
                done(outcome);
            showNext();
        },
        Qt::QueuedConnection);
}

} // namespace orvi
