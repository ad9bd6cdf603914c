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
    m_slowShow.cancel();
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

void DialogsProgram::ask(const DialogsHelperProtocol::Request &request, std::function<void(Outcome)> done,
    std::function<void(const QString &)> waiting)
{
    const bool chooser = isChooser(request);
    if (const std::optional<QString> refusal = chooser ? chooserRefusal() : std::nullopt) {
        // Posted, so that `done` never runs inside the call that asked.
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done), why = *refusal] {
                if (done)
                    done(std::unexpected(why));
            },
            Qt::QueuedConnection);
        return;
    }
    Pending pending {request, std::move(done), std::move(waiting)};
    if (!chooser) {
        m_waiting.push_back(std::move(pending));
        return showNext();
    }
    if (m_process)
        tell(pending,
            m_shown ? u"ela abre quando a janela do Orvi já aberta for fechada"_s
                    : u"o programa de diálogos do Orvi ainda não mostrou a janela pedida antes"_s);
    // The user asked for it just now: the alerts that wait can wait a little longer.
    m_waiting.push_front(std::move(pending));
    showNext();
}

std::optional<QString> DialogsProgram::chooserRefusal() const
{
    if (m_choosing && m_shown)
        return u"já há uma janela de escolha aberta; termine a escolha nela"_s;
    if (m_choosing || std::ranges::any_of(m_waiting, [](const Pending &p) { return isChooser(p.request); }))
        return u"a janela de escolha pedida antes ainda não abriu; espere por ela"_s;
    return std::nullopt;
}

void DialogsProgram::tell(Pending &pending, const QString &why)
{
    if (!pending.waiting)
        return;
    pending.told = !why.isEmpty();
    // Posted like the answer, and so in order with it.
    QMetaObject::invokeMethod(
        this, [waiting = pending.waiting, why] { waiting(why); }, Qt::QueuedConnection);
}

void DialogsProgram::showNext()
{
    if (m_process || m_waiting.empty())
        return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_choosing = isChooser(m_current.request);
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
    if (m_choosing) {
        const QString slow = u"o programa de diálogos do Orvi ainda não mostrou a janela de escolha"_s;
        // One told it waits behind another dialog hears at once that this wait is over.
        if (m_current.told)
            tell(m_current, slow);
        else
            m_slowShow = m_queue.after(slowShow, [this, slow] { tell(m_current, slow); });
    }
    m_answerBound = m_queue.after(
        answerTimeout, [this] { stop(u"a janela ficou aberta por mais de uma hora e foi fechada"_s); });
    process->start(m_program, {});
    if (process->state() != QProcess::NotRunning) {
        process->write(DialogsHelperProtocol::encode(m_current.request));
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
        m_slowShow.cancel();
        if (m_current.told)
            tell(m_current, {});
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
    m_slowShow.cancel();
    m_answerBound.cancel();
    QProcess *process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    process->deleteLater();
    m_choosing = false;
    // Posted, so that `done` never runs inside the call that asked, even when the start fails at
    // once; the next dialog starts once this one's asker has had its answer.
    QMetaObject::invokeMethod(
        this,
        [this, done = std::exchange(m_current, {}).done, outcome = std::move(outcome)] {
            if (done)
                done(outcome);
            showNext();
        },
        Qt::QueuedConnection);
}

} // namespace orvi
