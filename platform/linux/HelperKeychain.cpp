/*
 * Each keyring operation starts a Run, which launches the program with no arguments, writes the
 * encoded request to its standard input, closes it, gathers its standard output and decodes one
 * answer when it exits. A Run deletes itself after answering or being abandoned. The start
 * function wraps it in a Subscription whose end abandons a Run still alive. The Later methods
 * return that subscription; the blocking methods go through ask, which spins a local event loop
 * until the answer has come.
 */
#include "platform/linux/HelperKeychain.hpp"

#include "platform/linux/KeyringHelperProtocol.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using KeyringHelperProtocol::Answer;
using KeyringHelperProtocol::Operation;
using KeyringHelperProtocol::Request;

// One run of the program: it answers once, then goes away with the next turn of the main loop.
class Run final : public QObject {
public:
    Run(const QString &program, const Request &request, std::function<void(Answer)> done)
        : m_done(std::move(done))
    {
        // The program's warnings belong in Orvi's own log; its answer never goes there.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] {
            m_output += m_process.readAllStandardOutput();
            // Output beyond the protocol's limit kills the program; a killed program does not exit
            // normally, so ended answers internalError.
            if (m_output.size() > KeyringHelperProtocol::maxMessage)
                m_process.kill();
        });
        connect(&m_process, &QProcess::finished, this, &Run::ended);
        connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // Only a failure to start is answered here; other errors are left for the finished
            // signal and ended.
            if (error != QProcess::FailedToStart)
                return;
            qWarning("keyring program not started: %s", qPrintable(m_process.errorString()));
            finish({KeychainStatus::notAvailable, {}});
        });
        m_process.start(program, {});
        // When the program did not start, no request is written; the answer comes from the
        // FailedToStart handler, possibly before the constructor returns.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write(KeyringHelperProtocol::encode(request));
            m_process.closeWriteChannel();
        }
    }

    // Ends the program unanswered; nothing is said to anyone.
    void abandon()
    {
        // An empty m_done means the Run has already answered or been abandoned, so a second call
        // does nothing.
        if (!m_done)
            return;
        m_done = {};
        // Disconnecting first keeps the finished signal from the kill away from ended, so no
        // answer is given.
        m_process.disconnect(this);
        m_process.kill();
        // Waiting lets the killed child end before the QProcess is destroyed.
        m_process.waitForFinished();
        deleteLater();
    }

private:
    void ended()
    {
        m_output += m_process.readAllStandardOutput();
        // Decoding is tried only after a normal exit with code 0; a crash, a kill or a non-zero
        // code becomes internalError below.
        const std::optional<Answer> answer
            = m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0
            ? KeyringHelperProtocol::decodeAnswer(m_output)
            : std::nullopt;
        if (!answer)
            qWarning("keyring program ended without an answer (exit code %d)", m_process.exitCode());
        finish(answer.value_or(Answer {KeychainStatus::internalError, {}}));
    }

    void finish(const Answer &answer)
    {
        // Emptying m_done before the call means a second signal cannot answer twice, and abandon
        // later sees the Run as finished. Deletion is only queued, so the Run still exists while
        // done runs.
        if (auto done = std::exchange(m_done, {})) {
            deleteLater();
            done(answer);
        }
    }

    QProcess m_process;
    QByteArray m_output;
    std::function<void(Answer)> m_done;
};

Subscription start(const QString &program, const Request &request, std::function<void(Answer)> done)
{
    // QPointer becomes null once the Run is deleted, so a subscription dropped after that does
    // nothing.
    QPointer run = new Run(program, request, std::move(done));
    return Subscription([run] {
        if (run)
            run->abandon();
    });
}

Answer ask(const QString &program, const Request &request)
{
    std::optional<Answer> answer;
    QEventLoop loop;
    const Subscription run = start(program, request, [&](const Answer &given) {
        answer = given;
        loop.quit();
    });
    // The answer can already be set when the program failed to start inside start; quit had then
    // run before exec, and exec would wait forever.
    if (!answer)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Leaving here drops the subscription; the Run has answered, so abandon finds m_done empty.
    return *answer;
}
} // namespace

HelperKeychain::HelperKeychain(QString program)
    : m_program(std::move(program))
{
}

QString HelperKeychain::installedProgramPath()
{
    // With the executable in /usr/bin this gives /usr/bin/../lib/orvi/orvi-keyring.
    return QCoreApplication::applicationDirPath() + u"/../lib/orvi/orvi-keyring"_s;
}

Subscription HelperKeychain::readLater(const QString &service, const QString &account,
    std::function<void(std::expected<QByteArray, qint32>)> done)
{
    // Read and remove carry no label and no data.
    return start(m_program, {Operation::read, service, account, {}, {}}, [done](const Answer &answer) {
        if (answer.status != KeychainStatus::success)
            return done(std::unexpected(answer.status));
        done(answer.data);
    });
}

Subscription HelperKeychain::addLater(const QString &service, const QString &account, const QByteArray &data,
    const QString &label, std::function<void(qint32)> done)
{
    return start(m_program, {Operation::add, service, account, label, data},
        [done](const Answer &answer) { done(answer.status); });
}

Subscription HelperKeychain::removeLater(
    const QString &service, const QString &account, std::function<void(qint32)> done)
{
    return start(m_program, {Operation::remove, service, account, {}, {}},
        [done](const Answer &answer) { done(answer.status); });
}

std::expected<QByteArray, qint32> HelperKeychain::read(const QString &service, const QString &account)
{
    Answer answer = ask(m_program, {Operation::read, service, account, {}, {}});
    if (answer.status != KeychainStatus::success)
        return std::unexpected(answer.status);
    return std::move(answer.data);
}

qint32 HelperKeychain::add(
    const QString &service, const QString &account, const QByteArray &data, const QString &label)
{
    return ask(m_program, {Operation::add, service, account, label, data}).status;
}

qint32 HelperKeychain::remove(const QString &service, const QString &account)
{
    return ask(m_program, {Operation::remove, service, account, {}, {}}).status;
}

} // namespace orvi
