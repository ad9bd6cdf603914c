// Links handed to xdg-open, with a stand-in xdg-open first on PATH: a shell script that keeps its
// arguments, complains on its stderr as xdg-open does, and ends as the files beside it say. Time
// goes through the sim queue.

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/linux/XdgOpen.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Keeps its arguments, one a line; says on its stderr what xdg-open says when it finds no program;
// waits while "hold" exists; ends with the code in "status".
const QByteArray script = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/arguments"
echo "xdg-open: no method available for opening '$1'" >&2
while [ -e "$dir/hold" ]; do sleep 0.05; done
exit $(cat "$dir/status")
)"_ba;

// How many xdg-open this test runs now.
QString runningPrograms()
{
    QProcess pgrep;
    pgrep.start(u"pgrep"_s,
        {u"-c"_s, u"-P"_s, QString::number(QCoreApplication::applicationPid()), u"-x"_s, u"xdg-open"_s});
    pgrep.waitForFinished();
    return QString::fromUtf8(pgrep.readAllStandardOutput()).trimmed();
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// While it lives, this process's stderr (the terminal Orvi was started from) goes to a file.
class StderrCapture {
public:
    explicit StderrCapture(const QString &path)
        : m_path(path)
        , m_saved(::dup(STDERR_FILENO))
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Everything written there so far; stderr is the terminal again.
    QByteArray take()
    {
        restore();
        return contentsOf(m_path);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(std::exchange(m_saved, -1));
    }
    QString m_path;
    int m_saved;
};

// The log lines of the "links" category, without their time stamps.
QStringList linkLines()
{
    QStringList out;
    for (const QString &line : OrviLog::shared().lines())
        if (const qsizetype at = line.indexOf(u"[links] "_s); at >= 0)
            out.append(line.sliced(at + 8));
    return out;
}
} // namespace

class tst_XdgOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { qputenv("PATH", m_path); }
    void exitStatusTells_data();
    void exitStatusTells();
    void programThatStaysIsTakenAndKept();
    void missingProgramIsRefusal();
    void complaintsStayOffTheTerminal_data();
    void complaintsStayOffTheTerminal();

private:
    void set(const QString &name, const QByteArray &bytes = {}) const
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_dir;
    QByteArray m_path = qgetenv("PATH");
};

void tst_XdgOpen::initTestCase()
{
    QFile program(m_dir.filePath(u"xdg-open"_s));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(script);
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
}

void tst_XdgOpen::exitStatusTells_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<bool>("taken");
    QTest::newRow("opened") << QUrl(u"https://exemplo.com/a b?q=1;x=$(y)"_s) << "0"_ba
                            << "https://exemplo.com/a%20b?q=1;x=$(y)"_ba << true;
    // xdg-open's code when no program handles the link.
    QTest::newRow("no handler") << QUrl(u"https://exemplo.com"_s) << "3"_ba
                                << "https://exemplo.com"_ba << false;
    QTest::newRow("folder by its path") << QUrl::fromLocalFile(u"/home/ana/Notas -x"_s) << "4"_ba
                                        << "/home/ana/Notas -x"_ba << false;
}

void tst_XdgOpen::exitStatusTells()
{
    QFETCH(QUrl, url);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, argument);
    QFETCH(bool, taken);
    set(u"status"_s, status);
    SimClock clock;
    SimMainQueue queue(clock);
    XdgOpen xdgOpen(queue);
    QList<bool> answers;
    xdgOpen.open(url, [&](bool answer) { answers.append(answer); });
    QTRY_COMPARE(answers, QList<bool> {taken});
    QCOMPARE(contentsOf(m_dir.filePath(u"arguments"_s)), argument + '\n');
    QCOMPARE(queue.pendingCount(), 0);
}

void tst_XdgOpen::programThatStaysIsTakenAndKept()
{
    // A browser xdg-open had to start itself keeps it running.
    set(u"status"_s, "0"_ba);
    set(u"hold"_s);
    QFile::remove(m_dir.filePath(u"arguments"_s));
    SimClock clock;
    SimMainQueue queue(clock);
    XdgOpen xdgOpen(queue);
    QList<bool> answers;
    xdgOpen.open(QUrl(u"https://exemplo.com"_s), [&](bool answer) { answers.append(answer); });
    QTRY_VERIFY(QFile::exists(m_dir.filePath(u"arguments"_s)));
    queue.advance(XdgOpen::settleTime - 1);
    QCOMPARE(answers, QList<bool> {});
    queue.advance(1);
    QCOMPARE(answers, QList<bool> {true});
    QCOMPARE(runningPrograms(), u"1"_s);

    // Its later end changes nothing.
    QFile::remove(m_dir.filePath(u"hold"_s));
    QTRY_COMPARE(runningPrograms(), u"0"_s);
    QCOMPARE(answers, QList<bool> {true});
}

void tst_XdgOpen::missingProgramIsRefusal()
{
    qputenv("PATH", "/nonexistent");
    OrviLog::shared().clear();
    SimClock clock;
    SimMainQueue queue(clock);
    XdgOpen xdgOpen(queue);
    QList<bool> answers;
    xdgOpen.open(QUrl(u"https://exemplo.com"_s), [&](bool answer) { answers.append(answer); });
    QTRY_COMPARE(answers, QList<bool> {false});
    QCOMPARE(linkLines(), QStringList {u"xdg-open não pôde ser iniciado"_s});
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
}

void tst_XdgOpen::complaintsStayOffTheTerminal_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("no handler") << "3"_ba << false << QStringList {u"xdg-open terminou com o código 3"_s};
    QTest::newRow("handler failed") << "4"_ba << false << QStringList {u"xdg-open terminou com o código 4"_s};
    QTest::newRow("taken") << "0"_ba << true << QStringList {};
}

// What xdg-open prints is in English and may hold the whole address: neither Orvi's terminal nor its
// log gets it. The log has the exit code; the refusal still reaches the caller, which tells the user.
void tst_XdgOpen::complaintsStayOffTheTerminal()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, taken);
    QFETCH(QStringList, logged);
    set(u"status"_s, status);
    OrviLog::shared().clear();
    SimClock clock;
    SimMainQueue queue(clock);
    XdgOpen xdgOpen(queue);
    QList<bool> answers;
    StderrCapture terminal(m_dir.filePath(u"stderr"_s));
    xdgOpen.open(
        QUrl(u"https://exemplo.com/busca?q=segredo"_s), [&](bool answer) { answers.append(answer); });
    const bool answered = QTest::qWaitFor([&] { return !answers.isEmpty(); });
    const QByteArray printed = terminal.take();
    QVERIFY2(answered, "xdg-open's end was never answered");
    QCOMPARE(answers, QList<bool> {taken});
    QVERIFY2(printed.isEmpty(), "xdg-open printed on Orvi's terminal: " + printed);
    QCOMPARE(linkLines(), logged);
}

QTEST_GUILESS_MAIN(tst_XdgOpen)
#include "tst_XdgOpen.moc"
