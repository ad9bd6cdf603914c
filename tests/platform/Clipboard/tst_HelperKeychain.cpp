// The history key fetched through a stand-in for the keyring program, a script that answers only
// when the test lets it: the fetch never waits, and one given up on ends the program.

#include "platform/linux/ClipboardKeyStore.hpp"
#include "platform/linux/HelperKeychain.hpp"
#include "platform/linux/KeyringHelperProtocol.hpp"
#include "platform/sim/SimSecureRandom.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;
using KeyringHelperProtocol::Answer;
using KeyringHelperProtocol::Operation;
using KeyringHelperProtocol::Request;
using KeyOutcome = std::expected<QByteArray, ClipboardKeyError>;

// KeyOutcome is used as a data column, so QTest needs it registered as a metatype.
Q_DECLARE_METATYPE(KeyOutcome)

namespace {
// Run n keeps its request and its process id, waits for the test on the pipe go<n>, then gives
// answer<n>.
class StandIn {
public:
    // The script numbers its run by the first request file that is missing. It saves its stdin and
    // its pid, blocks reading from the go fifo, then prints the prepared answer. Only two fifos
    // are made, so a test can use at most two runs.
    StandIn()
    {
        m_program = m_dir.filePath(u"keyring"_s);
        QFile script(m_program);
        const QByteArray folder = QFile::encodeName(m_dir.path());
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\nd='" + folder
                + "'\nn=1\nwhile [ -e \"$d/request$n\" ]; do n=$((n+1)); done\n"
                  "cat > \"$d/request$n\"\necho $$ > \"$d/pid$n\"\nread go < \"$d/go$n\"\n"
                  "exec cat \"$d/answer$n\"\n");
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (int n = 1; n <= 2; ++n)
            ::mkfifo(QFile::encodeName(path(u"go"_s, n)).constData(), 0600);
    }
    QString program() const { return m_program; }
    void setAnswer(int n, const Answer &answer) const
    {
        QFile file(path(u"answer"_s, n));
        if (file.open(QIODevice::WriteOnly))
            file.write(KeyringHelperProtocol::encode(answer));
    }
    // Lets run n answer; false while it is not yet waiting.
    bool release(int n) const
    {
        // Opening a fifo for writing with O_NONBLOCK fails when no reader has it open. release
        // therefore returns false instead of blocking until the script reaches its read.
        const int fd = ::open(QFile::encodeName(path(u"go"_s, n)).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, "\n", 1) == 1;
        ::close(fd);
        return written;
    }
    std::optional<Request> request(int n) const
    {
        QFile file(path(u"request"_s, n));
        return file.open(QIODevice::ReadOnly) ? KeyringHelperProtocol::decodeRequest(file.readAll())
                                              : std::nullopt;
    }
    pid_t pid(int n) const
    {
        QFile file(path(u"pid"_s, n));
        // 0 while the run has not yet written its pid.
        return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
    }

private:
    QString path(const QString &name, int n) const { return m_dir.filePath(name + QString::number(n)); }

    QTemporaryDir m_dir;
    QString m_program;
};

const QString service = u"app.orvi.Orvi.clipboard"_s;
// Starting a program can take seconds on a busy machine.
constexpr int programWait = 30'000;
const QString account = u"history-key-v1"_s;

// Bytes 1, 2, …, count. With 32 this is the key the rows expect SimSecureRandom to produce.
QByteArray counted(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes.append(char(i));
    return bytes;
}
} // namespace

class tst_HelperKeychain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fetchAnswersFromTheMainLoop_data();
    void fetchAnswersFromTheMainLoop();
    void abandonedFetchEndsTheProgram();
    void removalAnswersFromTheMainLoop();
    void missingProgramAnswersAtOnce();
};

void tst_HelperKeychain::fetchAnswersFromTheMainLoop_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<KeyOutcome>("outcome");
    const QByteArray stored(32, 'k');
    // Each row lists the answers for runs 1 and 2 in order. A second answer is needed only when
    // the read finds no item and the fetch goes on to add one.
    QTest::newRow("stored key") << QList<Answer> {{KeychainStatus::success, stored}} << KeyOutcome(stored);
    QTest::newRow("no key yet: one is made and stored") << QList<Answer> {{KeychainStatus::itemNotFound, {}},
        {KeychainStatus::success, {}}} << KeyOutcome(counted(32));
    // A keychain failure comes back as ClipboardKeyError::keychain holding the status as a number.
    QTest::newRow("locked keyring") << QList<Answer> {{KeychainStatus::interactionNotAllowed, {}}}
                                    << KeyOutcome(std::unexpected(ClipboardKeyError::keychain(-25308)));
    QTest::newRow("key of another length") << QList<Answer> {{KeychainStatus::success, QByteArray(16, 'k')}}
                                           << KeyOutcome(std::unexpected(ClipboardKeyError::badKeyData()));
    QTest::newRow("storing refused") << QList<Answer> {{KeychainStatus::itemNotFound, {}},
        {KeychainStatus::userCanceled, {}}}
                                     << KeyOutcome(std::unexpected(ClipboardKeyError::keychain(-128)));
}

void tst_HelperKeychain::fetchAnswersFromTheMainLoop()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(KeyOutcome, outcome);
    StandIn standIn;
    for (int n = 1; n <= answers.size(); ++n)
        standIn.setAnswer(n, answers.at(n - 1));
    HelperKeychain keychain(standIn.program());
    SimSecureRandom random;
    std::optional<KeyOutcome> answered;
    // The subscription is held for the whole test. fetch returns straight away and delivers the
    // outcome only through the callback.
    const Subscription fetching
        = ClipboardKeyStore::fetch(keychain, random, [&](const KeyOutcome &given) { answered = given; });

    // Each run waits for the test, and the fetch has not waited for any of them.
    for (int n = 1; n <= answers.size(); ++n) {
        QVERIFY(!answered);
        // qWaitFor spins the event loop until the run is blocked on its fifo. Releasing run 1 lets
        // the fetch read its answer and, in two-answer rows, start run 2.
        QVERIFY(QTest::qWaitFor([&] { return standIn.release(n); }, programWait));
    }
    QTRY_VERIFY_WITH_TIMEOUT(answered, programWait);
    QCOMPARE(*answered, outcome);
    // The read request carries no label or data. The add request carries the label and the newly
    // made key.
    QCOMPARE(standIn.request(1), std::optional(Request {Operation::read, service, account, {}, {}}));
    if (answers.size() == 2)
        QCOMPARE(standIn.request(2),
            std::optional(Request {
                Operation::add, service, account, u"Orvi: chave do histórico do Clipboard"_s, counted(32)}));
}

void tst_HelperKeychain::abandonedFetchEndsTheProgram()
{
    StandIn standIn;
    standIn.setAnswer(1, {KeychainStatus::success, QByteArray(32, 'k')});
    HelperKeychain keychain(standIn.program());
    SimSecureRandom random;
    bool answered = false;
    Subscription fetching
        = ClipboardKeyStore::fetch(keychain, random, [&](const KeyOutcome &) { answered = true; });
    // The pid file shows the run has started. kill with signal 0 sends nothing and only checks
    // that the process exists.
    QTRY_VERIFY_WITH_TIMEOUT(standIn.pid(1) > 0, programWait);
    const pid_t pid = standIn.pid(1);
    QCOMPARE(::kill(pid, 0), 0);

    // Dropping the subscription must end the program at once. Right after reset, kill finds no
    // such process, the fifo has no reader, and pending events deliver no answer.
    fetching.reset();
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
    QVERIFY(!standIn.release(1));
    QCoreApplication::processEvents();
    QVERIFY(!answered);
}

void tst_HelperKeychain::removalAnswersFromTheMainLoop()
{
    StandIn standIn;
    standIn.setAnswer(1, {KeychainStatus::itemNotFound, {}});
    HelperKeychain keychain(standIn.program());
    std::optional<qint32> answered;
    // removeLater works like fetch: once the run is released, the callback gets the status the
    // program answered, here itemNotFound as its number.
    const Subscription removing
        = keychain.removeLater(service, account, [&](qint32 status) { answered = status; });
    QVERIFY(!answered);
    QVERIFY(QTest::qWaitFor([&] { return standIn.release(1); }, programWait));
    QTRY_VERIFY_WITH_TIMEOUT(answered, programWait);
    QCOMPARE(*answered, -25300);
    QCOMPARE(standIn.request(1), std::optional(Request {Operation::remove, service, account, {}, {}}));
}

void tst_HelperKeychain::missingProgramAnswersAtOnce()
{
    HelperKeychain keychain(u"/nonexistent/orvi-keyring"_s);
    SimSecureRandom random;
    std::optional<KeyOutcome> answered;
    // Failing to start the program logs a warning, which ignoreMessage expects so that the test
    // does not fail on it. The outcome still arrives through the callback as a keychain error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^keyring program not started: "_s));
    const Subscription fetching
        = ClipboardKeyStore::fetch(keychain, random, [&](const KeyOutcome &given) { answered = given; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, programWait);
    QCOMPARE(*answered, KeyOutcome(std::unexpected(ClipboardKeyError::keychain(-25291))));
}

QTEST_GUILESS_MAIN(tst_HelperKeychain)
#include "tst_HelperKeychain.moc"
