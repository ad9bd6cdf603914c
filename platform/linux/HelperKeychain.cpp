#include "platform/linux/HelperKeychain.hpp"

#include "platform/linux/KeyringHelperProtocol.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using KeyringHelperProtocol::Answer;
using KeyringHelperProtocol::Operation;
using KeyringHelperProtocol::Request;

Answer ask(const QString &program, const Request &request)
{
    QProcess process;
    // The program's warnings belong in Orvi's own log; its answer never goes there.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray output;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.readAllStandardOutput();
        if (output.size() > KeyringHelperProtocol::maxMessage)
            process.kill();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, {});
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart) {
        process.write(KeyringHelperProtocol::encode(request));
        process.closeWriteChannel();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process.error() == QProcess::FailedToStart) {
        qWarning("keyring program not started: %s", qPrintable(process.errorString()));
        return {KeychainStatus::notAvailable, {}};
    }
    output += process.readAllStandardOutput();
    const std::optional<Answer> answer
        = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        ? KeyringHelperProtocol::decodeAnswer(output)
        : std::nullopt;
    if (!answer) {
        qWarning("keyring program ended without an answer (exit code %d)", process.exitCode());
        return {KeychainStatus::internalError, {}};
    }
    return *answer;
}
} // namespace

HelperKeychain::HelperKeychain(QString program)
    : m_program(std::move(program))
{
}

QString HelperKeychain::installedProgramPath()
{
    return QCoreApplication::applicationDirPath() + u"/../lib/orvi/orvi-keyring"_s;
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
