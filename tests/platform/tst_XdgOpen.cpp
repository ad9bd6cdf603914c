// Links handed to xdg-open, with a stand-in xdg-open first on PATH: a shell script that keeps its
// arguments and ends as the files beside it say. Time goes through the sim queue.

#include "platform/linux/XdgOpen.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Keeps its arguments, one a line; waits while "hold" exists; ends with the code in "status".
const QByteArray script = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/arguments"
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
    SimClock clock;
    SimMainQueue queue(clock);
    XdgOpen xdgOpen(queue);
    QList<bool> answers;
    xdgOpen.open(QUrl(u"https://exemplo.com"_s), [&](bool answer) { answers.append(answer); });
    QTRY_COMPARE(answers, QList<bool> {false});
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
}

QTEST_GUILESS_MAIN(tst_XdgOpen)
#include "tst_XdgOpen.moc"
