/*
 * Exercises the runner that launches a Perl adapter script with its framework folder as the first
 * argument. The tests cover finding a complete adapter folder among candidates and building the
 * command text shown to the user. They also cover streaming stdout as whole lines with an exit
 * report, one-shot runs with a time limit, and dropping an answer once the runner is gone. A Perl
 * program written into a temporary folder plays the adapter. Its stream mode waits for marker
 * files that the test creates, so the test decides when each piece of output appears. QTRY macros
 * spin the event loop while real child processes run.
 */
#include "app/MediaSources/ProcessAdapterRunner.hpp"
#include "platform/sim/SimClock.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A stand-in adapter: the stream prints in pieces and waits for the test to let it go on.
const QByteArray fakeAdapter
    = "my ($framework, $mode, @rest) = @ARGV;\n"
      "$| = 1;\n"
      "sub waitFor { my $f = shift; select(undef, undef, undef, 0.02) until -e $f; }\n"
      "if ($mode eq 'stream') {\n"
      "    print \"um\\n\\ndo\";\n"
      "    print STDERR \"aviso\\n\";\n"
      "    waitFor(\"$framework/go\");\n"
      "    print \"is\\n\";\n"
      "    print \"perl5lib=\" . (defined $ENV{PERL5LIB} ? \"sim\" : \"não\") . \"\\n\";\n"
      "    waitFor(\"$framework/end\");\n"
      "    print \"sem fim\";\n"
      "    exit 3;\n"
      "}\n"
      "if ($mode eq 'get') { print \"{\\\"title\\\":\\\"x\\\"}\\n\"; print STDERR \"e\"; exit 0; }\n"
      "if ($mode eq 'slow') { sleep 30; }\n"
      "exit 4;\n";

// Creates the file, or truncates it, and leaves it empty. The stream script polls every 0.02 s for
// such marker files before it goes on. A failed QVERIFY here returns only from this helper.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class tst_ProcessAdapterRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void locate_data();
    void locate();
    void commandText();
    void streamCutsLinesAndReportsItsExit();
    void stoppedStreamReportsNothing();
    void oneShotRuns();
    void oneShotTimeOut();
    void runnerGoneBeforeTheAnswerDropsIt();

private:
    // Writes the Perl program as the script of a fresh adapter folder under m_dir. If the script
    // can't be opened, it returns default-constructed AdapterFiles.
    AdapterFiles makeAdapter(const QString &folder);
    QTemporaryDir m_dir;
};

void tst_ProcessAdapterRunner::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set for the whole test case so the stream check can show that the child does not see it. The
    // script prints "não" only when PERL5LIB is undefined in its environment.
    qputenv("PERL5LIB", "/tmp/alheio");
}

AdapterFiles tst_ProcessAdapterRunner::makeAdapter(const QString &folder)
{
    // AdapterFiles::in derives the script and framework paths from the folder. mkpath then creates
    // the framework folder and its parents, so the directory exists before the script file is
    // opened.
    const AdapterFiles files = AdapterFiles::in(m_dir.filePath(folder));
    QDir().mkpath(files.framework);
    QFile script(files.script);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(fakeAdapter);
    return files;
}

void tst_ProcessAdapterRunner::locate_data()
{
    QTest::addColumn<QStringList>("scripts"); // folders given a script
    QTest::addColumn<QStringList>("frameworks"); // folders given a framework
    QTest::addColumn<QStringList>("candidates");
    // The candidate folder expected to be chosen, or empty when none is complete.
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("reason");
    // Candidates actually examined, written with ~ for the home folder. The search stops at the
    // first complete one.
    QTest::addColumn<QStringList>("searched");

    // A script without its framework gives a reason that points to the folder beside the script.
    // That reason differs from the one given when no script exists at all.
    QTest::newRow("framework missing, one candidate")
        << QStringList {u"a"_s} << QStringList {} << QStringList {u"a"_s} << QString()
        << u"falta NowPlayingAdapter.framework ao lado do script; a instalação do Orvi está incompleta, reinstale o Orvi"_s
        << QStringList {u"~/a"_s};
    QTest::newRow("nothing anywhere")
        << QStringList {} << QStringList {} << QStringList {u"a"_s, u"b"_s} << QString()
        << u"falta a pasta NowPlayingAdapter em lib/orvi; a instalação do Orvi está incompleta, reinstale o Orvi"_s
        << QStringList {u"~/a"_s, u"~/b"_s};
    QTest::newRow("no candidate")
        << QStringList {} << QStringList {} << QStringList {} << QString()
        << u"falta a pasta NowPlayingAdapter em lib/orvi; a instalação do Orvi está incompleta, reinstale o Orvi"_s
        << QStringList {};
    // Folder a has a script but no framework, so the search goes on to b, which has both.
    QTest::newRow("second one complete")
        << QStringList {u"a"_s, u"b"_s} << QStringList {u"b"_s} << QStringList {u"a"_s, u"b"_s} << u"b"_s
        << QString() << QStringList {u"~/a"_s, u"~/b"_s};
    // The search stops at a, so b never appears in searched.
    QTest::newRow("first complete wins")
        << QStringList {u"a"_s, u"b"_s} << QStringList {u"a"_s, u"b"_s} << QStringList {u"a"_s, u"b"_s}
        << u"a"_s << QString() << QStringList {u"~/a"_s};
}

void tst_ProcessAdapterRunner::locate()
{
    QFETCH(QStringList, scripts);
    QFETCH(QStringList, frameworks);
    QFETCH(QStringList, candidates);
    QFETCH(QString, found);
    QFETCH(QString, reason);
    QFETCH(QStringList, searched);
    QTemporaryDir home;
    for (const QString &folder : scripts) {
        QDir(home.path()).mkpath(folder);
        // The script file name that the locator checks for in each candidate.
        touch(home.filePath(folder + u"/nowplaying-adapter.pl"_s));
    }
    for (const QString &folder : frameworks)
        QDir(home.path()).mkpath(folder + u"/NowPlayingAdapter.framework"_s);
    QStringList paths;
    for (const QString &c : candidates)
        paths.append(home.filePath(c));

    // The temporary folder serves as the home, so the searched paths come back starting with ~.
    const AdapterLocation location = AdapterRunner::locate(paths, home.path());
    QCOMPARE(location.searched, searched);
    QCOMPARE(location.reason, reason);
    if (found.isEmpty())
        QCOMPARE(location.files, std::nullopt);
    else
        QCOMPARE(location.files, AdapterFiles::in(home.filePath(found)));
}

void tst_ProcessAdapterRunner::commandText()
{
    const AdapterFiles files = AdapterFiles::in(u"/home/ana/orvi/bin/NowPlayingAdapter"_s);
    // With a home that is a whole leading folder of the paths, both paths are shown starting with
    // ~. The arguments are appended after the framework path.
    QCOMPARE(AdapterRunner::commandText(files, {u"send"_s, u"1"_s}, u"/home/ana"_s),
        u"/usr/bin/perl ~/orvi/bin/NowPlayingAdapter/nowplaying-adapter.pl "
        "~/orvi/bin/NowPlayingAdapter/NowPlayingAdapter.framework send 1"_s);
    // Here the home is one character short of the real home folder. It is only a string prefix and
    // not a whole folder, so the paths stay absolute.
    QCOMPARE(AdapterRunner::commandText(files, {u"get"_s}, u"/home/an"_s),
        u"/usr/bin/perl /home/ana/orvi/bin/NowPlayingAdapter/nowplaying-adapter.pl "
        "/home/ana/orvi/bin/NowPlayingAdapter/NowPlayingAdapter.framework get"_s);
}

void tst_ProcessAdapterRunner::streamCutsLinesAndReportsItsExit()
{
    const AdapterFiles files = makeAdapter(u"stream"_s);
    SimClock clock;
    ProcessAdapterRunner runner(clock, {files.directory}, QDir::homePath());
    QList<QByteArray> lines;
    std::optional<std::tuple<qint32, QString, double>> exit;
    runner.start(
        files, [&](const QByteArray &line) { lines.append(line); },
        [&](qint32 code, const QString &err, double seconds) {
            exit = {code, err, seconds};
        });
    // The script first printed "um", an empty line, and then "do" without a newline. Only "um" is
    // delivered: the empty line is skipped, and "do" is held until a newline ends it.
    QTRY_COMPARE(lines, QList<QByteArray> {"um"});
    // Standard error is gathered apart from the lines and can be read at any time.
    QTRY_COMPARE(runner.stderrSnapshot(), u"aviso\n"_s);
    touch(files.framework + u"/go"_s);
    // After the go marker, "do" and "is" join into "dois". The next line shows that the child did
    // not inherit PERL5LIB.
    QTRY_COMPARE(lines, (QList<QByteArray> {"um", "dois", "perl5lib=não"}));
    // The elapsed time in the exit report is measured on this sim clock, so advancing it here
    // makes the reported seconds exactly 2.5.
    clock.advance(2.5);
    touch(files.framework + u"/end"_s);
    QTRY_VERIFY(exit.has_value());
    // The script's exit code 3, the whole stderr text and the simulated run time.
    QCOMPARE(*exit, std::make_tuple(3, u"aviso\n"_s, 2.5));
    QCOMPARE(lines.size(), 3); // the unfinished last line is not delivered
    runner.stop(); // forgets the ended child
    // A second stop with no child left must not fail.
    runner.stop();
}

void tst_ProcessAdapterRunner::stoppedStreamReportsNothing()
{
    AdapterFiles files = makeAdapter(u"forever"_s);
    SimClock clock;
    ProcessAdapterRunner runner(clock, {files.directory}, QDir::homePath());
    // A stream that tells its process id and then stays.
    QFile::remove(files.script);
    QFile script(files.script);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("print \"$$\\n\"; $| = 1; sleep 60;\n");
    script.close();
    QList<QByteArray> lines;
    bool exited = false;
    runner.start(
        files, [&](const QByteArray &line) { lines.append(line); },
        [&](qint32, const QString &, double) { exited = true; });
    QTRY_COMPARE(lines.size(), 1);
    // The first line is the child's process id as text, used below to watch it under /proc.
    const QString pid = QString::fromLatin1(lines[0]);
    runner.stop();
    // Gone from /proc only once reaped, which is when its exit would have been reported.
    QTRY_VERIFY(!QFile::exists(u"/proc/"_s + pid));
    // stop() ended and reaped the child, yet the exit callback was never called.
    QVERIFY(!exited);
}

void tst_ProcessAdapterRunner::oneShotRuns()
{
    const AdapterFiles files = makeAdapter(u"once"_s);
    SimClock clock;
    ProcessAdapterRunner runner(clock, {files.directory}, m_dir.path());
    std::optional<SystemNowPlayingRun> got;
    // getArguments with an 8 second limit. The answer has to come on a later event loop turn.
    runner.runOnce(files, AdapterRunner::getArguments, 8, [&](const SystemNowPlayingRun &run) { got = run; });
    QVERIFY(!got); // never on the calling stack
    QTRY_VERIFY(got.has_value());
    // Paths under m_dir, which is the home given to this runner, are shown with ~. getArguments
    // expands to "get --micros --no-artwork".
    QCOMPARE(got->command,
        u"/usr/bin/perl ~/once/nowplaying-adapter.pl ~/once/NowPlayingAdapter.framework get --micros --no-artwork"_s);
    QCOMPARE(got->exitCode, 0);
    QCOMPARE(got->stdoutText, u"{\"title\":\"x\"}\n"_s);
    QCOMPARE(got->stderrText, u"e"_s);
    QCOMPARE(got->timedOut, false);
    QCOMPARE(got->launchError, std::nullopt);
    // finishedAt comes from the sim clock, which never moved during the run.
    QCOMPARE(got->finishedAt, clock.now());

    got.reset();
    // The script answers "send" with its fallback exit 4, and that code is reported back in
    // exitCode.
    runner.runOnce(files, {u"send"_s, u"1"_s}, 5, [&](const SystemNowPlayingRun &run) { got = run; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->exitCode, 4);
}

void tst_ProcessAdapterRunner::oneShotTimeOut()
{
    const AdapterFiles files = makeAdapter(u"slow"_s);
    SimClock clock;
    ProcessAdapterRunner runner(clock, {files.directory}, m_dir.path());
    std::optional<SystemNowPlayingRun> got;
    // A 0.3 s limit against a script that sleeps 30 s. The wait allows up to 10 s for the kill and
    // the report.
    runner.runOnce(files, {u"slow"_s}, 0.3, [&](const SystemNowPlayingRun &run) { got = run; });
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
    QVERIFY(got->timedOut);
}

void tst_ProcessAdapterRunner::runnerGoneBeforeTheAnswerDropsIt()
{
    const AdapterFiles files = makeAdapter(u"slow"_s);
    SimClock clock;
    auto runner = std::make_unique<ProcessAdapterRunner>(clock, QStringList {files.directory}, m_dir.path());
    bool answered = false;
    runner->runOnce(files, {u"slow"_s}, 0.3, [&](const SystemNowPlayingRun &) { answered = true; });
    // The program quits while the run is out: the run ends on its own and nobody is told.
    runner.reset();
    // Waiting on the global thread pool and then flushing events gives any answer that was still
    // pending its chance to arrive before checking that it never did.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!answered);
}

QTEST_GUILESS_MAIN(tst_ProcessAdapterRunner)
#include "tst_ProcessAdapterRunner.moc"
