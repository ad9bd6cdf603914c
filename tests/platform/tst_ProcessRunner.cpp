/*
 * Runs real programs through ProcessRunner and checks what each run reports: the exit status or
 * the signal that ended it, both outputs decoded as UTF-8, time-outs that move from a termination
 * request to SIGKILL after a grace, the environment inherited or edited, input fed through a pipe,
 * and launch failures. Most cases go through sh, which builds a blocking request for /bin/sh -c
 * with the given time-out and grace in seconds. The last two cases use run, which hands back a
 * QFuture instead. initTestCase sets two variables in this process first, and the environment
 * cases depend on children inheriting them.
 */
#include "platform/linux/ProcessRunner.hpp"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <signal.h>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void finishedRuns_data();
    void finishedRuns();
    void childIgnoringTerminationIsKilled();
    void grandchildHoldingThePipesDoesNotHoldTheRun();
    void megabyteOnStandardErrorDoesNotBlock();
    void exitJustBeforeTheTimeOutIsNoTimeOut();
    void environmentIsInheritedUnchangedByDefault();
    void environmentAdditionsAndRemovals();
    void missingExecutableIsALaunchError();
    void inputLongerThanAPipeHolds();
    void runOffTheCallingThread();
    void runLeavesTheSharedPoolFree();
};

namespace {

// The defaults are a 10-second time-out and a 1-second grace between the termination request and
// SIGKILL.
ProcessOutput sh(const QString &script, double timeout = 10, double grace = 1.0)
{
    ProcessRequest request;
    request.executable = u"/bin/sh"_s;
    request.arguments = {u"-c"_s, script};
    request.timeout = timeout;
    request.terminationGrace = grace;
    return ProcessRunner::runBlocking(request);
}

QString envLine(const QString &output, const QString &name)
{
    for (const QString &line : output.split(u'\n'))
        if (line.startsWith(name + u'='))
            return line;
    return {};
}

// Gone, or a zombie waiting for whoever adopted it.
bool hasEnded(int pid)
{
    // A missing /proc entry means the process is gone and already reaped.
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The state letter follows ") ". Searching from the end keeps a ')' inside the command name
    // from misplacing it.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

} // namespace

void tst_ProcessRunner::initTestCase()
{
    // These are set before any child starts, so the environment cases can see them inherited,
    // overwritten or removed.
    qputenv("ORVI_RUNNER_INHERITED", "yes");
    qputenv("ORVI_RUNNER_REMOVED", "soon gone");
}

void tst_ProcessRunner::finishedRuns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("exit 3, silent") << u"exit 3"_s << 3 << QString() << QString();
    QTest::newRow("both outputs") << u"echo um; echo dois >&2"_s << 0 << u"um\n"_s << u"dois\n"_s;
    // The stray byte \377 is not valid UTF-8 and is decoded as U+FFFD instead of failing the run.
    QTest::newRow("invalid UTF-8 repaired") << u"printf 'a\\377b'"_s << 0 << u"a\uFFFDb"_s << QString();
    QTest::newRow("UTF-8 kept") << u"printf 'ação'"_s << 0 << u"ação"_s << QString();
    // Standard input is /dev/null: a reader of it ends at once instead of waiting for the time-out.
    QTest::newRow("stdin is empty") << u"cat; echo fim"_s << 0 << u"fim\n"_s << QString();
    // When a signal ends the child, status holds that signal's number.
    QTest::newRow("killed by a signal") << u"kill -TERM $$"_s << SIGTERM << QString() << QString();
}

void tst_ProcessRunner::finishedRuns()
{
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const ProcessOutput output = sh(script);
    QCOMPARE(output.status, status);
    QCOMPARE(output.stdout, out);
    QCOMPARE(output.stderr, err);
    QVERIFY(!output.timedOut);
    QVERIFY(!output.launchError);
}

void tst_ProcessRunner::childIgnoringTerminationIsKilled()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The child ignores SIGTERM, so after the 0.3-second time-out and 0.3-second grace only
    // SIGKILL ends it. The output written before the time-out is still returned.
    const ProcessOutput output = sh(u"trap '' TERM; echo pronto; sleep 30"_s, 0.3, 0.3);
    QVERIFY(output.timedOut);
    QCOMPARE(output.status, SIGKILL);
    QCOMPARE(output.stdout, u"pronto\n"_s);
    // The bound sits well below the sleep of 30 seconds, so it fails only if the run waited for
    // the child to end by itself.
    QVERIFY2(elapsed.elapsed() < 20'000, "the run waited for the child's own end");
}

void tst_ProcessRunner::grandchildHoldingThePipesDoesNotHoldTheRun()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The shell exits at once; its background sleep keeps both pipes open.
    const ProcessOutput output = sh(u"sleep 30 & echo $!; exit 5"_s, 0.4, 0.3);
    QVERIFY2(elapsed.elapsed() < 20'000, "the run waited for the grandchild");
    QCOMPARE(output.status, 5);
    QVERIFY2(!output.timedOut, "the child itself ended before the time-out");
    // The shell printed $!, the background sleep's pid.
    const pid_t grandchild = output.stdout.trimmed().toInt();
    QVERIFY(grandchild > 0);
    // The grandchild was in the child's process group and got the termination request.
    QTRY_VERIFY(hasEnded(grandchild));
}

void tst_ProcessRunner::megabyteOnStandardErrorDoesNotBlock()
{
    // A run that drained only stdout would stall once the stderr pipe filled. The 30-second
    // time-out turns such a stall into a failure instead of a hang.
    const ProcessOutput output = sh(u"head -c 1048576 /dev/zero | tr '\\000' x >&2; echo feito"_s, 30);
    QVERIFY(!output.timedOut);
    QCOMPARE(output.status, 0);
    QCOMPARE(output.stderr.size(), 1048576);
    QCOMPARE(output.stderr.count(u'x'), 1048576);
    QCOMPARE(output.stdout, u"feito\n"_s);
}

void tst_ProcessRunner::exitJustBeforeTheTimeOutIsNoTimeOut()
{
    // The child ends after 0.3 seconds, inside the 1.5-second time-out, so timedOut must stay
    // false and the exit status must be the child's own.
    const ProcessOutput output = sh(u"sleep 0.3; exit 4"_s, 1.5);
    QCOMPARE(output.status, 4);
    QVERIFY(!output.timedOut);
}

void tst_ProcessRunner::environmentIsInheritedUnchangedByDefault()
{
    ProcessRequest request;
    request.executable = u"/usr/bin/env"_s;
    const ProcessOutput output = ProcessRunner::runBlocking(request);
    QCOMPARE(envLine(output.stdout, u"ORVI_RUNNER_INHERITED"_s), u"ORVI_RUNNER_INHERITED=yes"_s);
    QCOMPARE(envLine(output.stdout, u"ORVI_RUNNER_REMOVED"_s), u"ORVI_RUNNER_REMOVED=soon gone"_s);
    // env prints one line per variable. The counts match only when the runner added and removed
    // nothing, provided no value spans several lines.
    QCOMPARE(output.stdout.count(u'\n'), QProcessEnvironment::systemEnvironment().keys().size());
}

void tst_ProcessRunner::environmentAdditionsAndRemovals()
{
    ProcessRequest request;
    request.executable = u"/usr/bin/env"_s;
    request.extraEnvironment = {{u"ORVI_RUNNER_ADDED"_s, u"novo valor"_s},
        {u"ORVI_RUNNER_INHERITED"_s, u"overwritten"_s}, {u"ORVI_RUNNER_BOTH"_s, u"x"_s}};
    // ORVI_RUNNER_BOTH is both added and removed, and it ends up absent, so the removal wins.
    request.removingEnvironment = {u"ORVI_RUNNER_REMOVED"_s, u"ORVI_RUNNER_BOTH"_s};
    const ProcessOutput output = ProcessRunner::runBlocking(request);
    QCOMPARE(envLine(output.stdout, u"ORVI_RUNNER_ADDED"_s), u"ORVI_RUNNER_ADDED=novo valor"_s);
    QCOMPARE(envLine(output.stdout, u"ORVI_RUNNER_INHERITED"_s), u"ORVI_RUNNER_INHERITED=overwritten"_s);
    QCOMPARE(envLine(output.stdout, u"ORVI_RUNNER_REMOVED"_s), QString());
    QCOMPARE(envLine(output.stdout, u"ORVI_RUNNER_BOTH"_s), QString());
    // Variables named in neither list are still inherited.
    QVERIFY(!envLine(output.stdout, u"PATH"_s).isEmpty());
}

void tst_ProcessRunner::inputLongerThanAPipeHolds()
{
    // Past a pipe's 64 KiB and one argument's 128 KiB, read to its end; without input, none.
    ProcessRequest request;
    request.executable = u"/usr/bin/wc"_s;
    request.arguments = {u"-c"_s};
    request.input = QByteArray(200'000, 'x');
    QCOMPARE(ProcessRunner::runBlocking(request).stdout, u"200000\n"_s);
    request.input.clear();
    // With the input cleared, the child reads an immediate end of input and counts 0 bytes.
    QCOMPARE(ProcessRunner::runBlocking(request).stdout, u"0\n"_s);
}

void tst_ProcessRunner::missingExecutableIsALaunchError()
{
    ProcessRequest request;
    request.executable = u"/nonexistent/orvi-tool"_s;
    const ProcessOutput output = ProcessRunner::runBlocking(request);
    // A launch failure reports status -1 and a non-empty message, and it runs neither output nor
    // time-out.
    QCOMPARE(output.status, -1);
    QVERIFY(output.launchError);
    QVERIFY(!output.launchError->isEmpty());
    QVERIFY(output.stdout.isEmpty() && output.stderr.isEmpty());
    QVERIFY(!output.timedOut);
}

void tst_ProcessRunner::runOffTheCallingThread()
{
    ProcessRequest request;
    request.executable = u"/bin/sh"_s;
    request.arguments = {u"-c"_s, u"echo de fundo"_s};
    QFuture<ProcessOutput> future = ProcessRunner::run(request);
    future.waitForFinished();
    QCOMPARE(future.result().stdout, u"de fundo\n"_s);
}

void tst_ProcessRunner::runLeavesTheSharedPoolFree()
{
    // Qt's raster paint engine fills on the global pool and waits for it: a run waiting on its
    // child must hold none of that pool's threads, however few it has.
    QThreadPool *shared = QThreadPool::globalInstance();
    const int threads = shared->maxThreadCount();
    // With the pool cut to one thread, tryStart succeeds only if the run holds none of the pool's
    // threads while its child sleeps.
    shared->setMaxThreadCount(1);
    ProcessRequest request;
    request.executable = u"/bin/sh"_s;
    request.arguments = {u"-c"_s, u"sleep 30"_s};
    // The short time-out ends the sleep, so waitForFinished returns in well under a second.
    request.timeout = 0.2;
    request.terminationGrace = 0.2;
    QFuture<ProcessOutput> future = ProcessRunner::run(request);
    const bool free = shared->tryStart([] {});
    future.waitForFinished();
    shared->waitForDone();
    // The thread count is restored before the checks, because a failing QVERIFY returns at once
    // and would leave the pool at one thread.
    shared->setMaxThreadCount(threads);
    QVERIFY(free);
    QVERIFY(future.result().timedOut);
}

QTEST_GUILESS_MAIN(tst_ProcessRunner)
#include "tst_ProcessRunner.moc"
