/*
 * Drives SystemNowPlayingProvider without real processes. A ScriptedAdapterRunner replaces the
 * adapter, and a simulated clock and main queue, in-memory defaults and a simulated system log
 * stand in for the platform. Every test builds the provider through make(), which saves the on/off
 * preference first and keeps a raw pointer to the runner. Through that pointer the test feeds
 * stream lines and exits, answers pending runs, and switches the adapter files between present and
 * missing. Stream callbacks are posted to the main queue, so tests call runPending or advance
 * before checking them, while answers to runs are seen at once. The cases cover status changes,
 * restart back-off and giving up, start and panel gets, checks on sends, the self-test and the
 * notices.
 */
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/MediaSources/SystemNowPlayingPreference.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimSystemLog.hpp"

#include "support/ScriptedAdapterRunner.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using orvi::test::ScriptedAdapterRunner;
using namespace Qt::StringLiterals;

namespace {

// Builds one stream line: the state wrapped in "payload", with a fixed artist and timestamp. It
// returns UTF-8 bytes because stream lines arrive as bytes.
QByteArray line(const QString &bundle, const QString &title, bool playing)
{
    return uR"({"payload":{"bundleIdentifier":"%1","title":"%2","artist":"Artista","playing":%3,"timestampEpochMicros":1767268800000000}})"_s
        .arg(bundle, title, playing ? u"true"_s : u"false"_s)
        .toUtf8();
}

// Builds the output of a get: the same state fields without the payload wrapper or the artist, as
// a string.
QString getAnswer(const QString &bundle, const QString &title, bool playing)
{
    return uR"({"bundleIdentifier":"%1","title":"%2","playing":%3,"timestampEpochMicros":1767268800000000})"_s
        .arg(bundle, title, playing ? u"true"_s : u"false"_s);
}

using Kind = SystemNowPlayingStatus::Kind;

} // namespace

class tst_SystemNowPlayingProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startLaunchesTheStreamAndAStartGet();
    void silentSixSecondsAfterLaunch_data();
    void silentSixSecondsAfterLaunch();
    void streamStatesAndSendFailures();
    void clearingWithoutStateCallsNoOne();
    void shortRunsRestartThenGiveUp();
    void healthyRunRestartsAfterTwoSeconds();
    void staleLinesAndExitsAreDropped();
    void switchingOffCancelsAPendingRestart();
    void startGetsRetryThenLogOnce();
    void getOlderThanTheStreamIsDropped();
    void panelGetIsThrottledAndRefreshesAKnownState();
    void launchWhileAPanelGetIsOutDropsItsAnswer();
    void getAfterGivingUpSetsTheStateButKeepsTheStatus();
    void nullGetAfterGivingUpClearsTheStaleTrack();
    void missingFiles();
    void restartMakesOneNewStream();
    void switchingOnAgainRelaunches();
    void sendPicksTheCommand_data();
    void sendPicksTheCommand();
    void sendChecks_data();
    void sendChecks();
    void supersededSendIsNotJudged();
    void testVerdictRelaunchesAHardFailure_data();
    void testVerdictRelaunchesAHardFailure();
    void testWithoutFilesForgetsThePreviousTest();
    void summaryAndReport();
    void noticeChangesAreTold();

private:
    // Each call replaces the previous provider and runner, so references and runner pointers from
    // an earlier call go stale.
    SystemNowPlayingProvider &make(bool enabled = true);
    void startStreaming();

    // Held by pointer so init can rebuild everything for each test. The provider is declared last
    // and so is destroyed before the clock, queue and defaults it refers to.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimSystemLog> m_systemLog;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SystemNowPlayingProvider> m_provider;
    // Non-owning. The runner is owned by m_provider, and make() resets this pointer.
    ScriptedAdapterRunner *m_runner = nullptr;
    // Counts onChange calls. Tests reset it to zero after setup to count only the step under test.
    int m_changes = 0;
};

void tst_SystemNowPlayingProvider::init()
{
    // The log is shared across tests, so it is cleared for errors().last() to see only this test's
    // lines.
    OrviLog::shared().clear();
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_systemLog = std::make_unique<SimSystemLog>();
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_changes = 0;
}

void tst_SystemNowPlayingProvider::cleanup()
{
    // Destroys the provider while the clock and queue it uses still exist. The next init then
    // replaces them.
    m_provider.reset();
}

SystemNowPlayingProvider &tst_SystemNowPlayingProvider::make(bool enabled)
{
    // Saved before construction, so the provider reads the wanted switch when it is created.
    SystemNowPlayingPreference::save(enabled, *m_defaults);
    auto runner = std::make_unique<ScriptedAdapterRunner>();
    m_runner = runner.get();
    m_provider = std::make_unique<SystemNowPlayingProvider>(
        *m_defaults, std::move(runner), *m_queue, *m_clock, *m_systemLog, u"/home/ana"_s);
    m_provider->onChange = [this] { ++m_changes; };
    return *m_provider;
}

// Started, the start get answered with a state of mpv playing.
void tst_SystemNowPlayingProvider::startStreaming()
{
    make().start();
    // The first state line makes the status receiving. Answering the start get with null leaves no
    // run pending for the test.
    m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, true));
    m_queue->runPending();
    m_runner->answer(u"null"_s);
    QCOMPARE(m_provider->status().kind, Kind::receiving);
    m_changes = 0;
}

void tst_SystemNowPlayingProvider::startLaunchesTheStreamAndAStartGet()
{
    auto &provider = make();
    QCOMPARE(provider.status().kind, Kind::off);
    QCOMPARE(provider.streamCommand(), QString());
    provider.start();
    // A second start while one stream runs launches nothing more.
    provider.start();
    QCOMPARE(m_runner->streams.size(), 1);
    QCOMPARE(provider.status().kind, Kind::starting);
    // The command comes from the scripted runner's adapter location with the stream arguments
    // appended.
    QCOMPARE(provider.streamCommand(),
        u"/usr/bin/perl /opt/orvi/NowPlayingAdapter/nowplaying-adapter.pl "
        "/opt/orvi/NowPlayingAdapter/NowPlayingAdapter.framework stream --micros --debounce=150"_s);
    QCOMPARE(provider.adapterDirectory(), u"/opt/orvi/NowPlayingAdapter"_s);
    QCOMPARE(m_runner->runs.size(), 1);
    // The start get asks for microsecond timestamps and no artwork, with an 8 s timeout.
    QCOMPARE(m_runner->runs[0].tail, (QStringList {u"get"_s, u"--micros"_s, u"--no-artwork"_s}));
    QCOMPARE(m_runner->runs[0].timeout, 8.0);

    // This provider is created with the switch off. Its start launches no stream on the new runner
    // and leaves the status off.
    auto &off = make(false);
    off.start();
    QCOMPARE(m_runner->streams.size(), 0);
    QCOMPARE(off.status().kind, Kind::off);
}

// The silence limit is 6 s after launch. An unparsable line does not count as data, but a state
// line does.
void tst_SystemNowPlayingProvider::silentSixSecondsAfterLaunch_data()
{
    QTest::addColumn<QByteArray>("lineBefore");
    QTest::addColumn<double>("after");
    QTest::addColumn<int>("status");
    QTest::newRow("nothing by 5.9 s") << QByteArray() << 5.9 << int(Kind::starting);
    QTest::newRow("nothing by 6 s") << QByteArray() << 6.0 << int(Kind::silent);
    QTest::newRow("an invalid line only") << QByteArray("não é json") << 6.0 << int(Kind::silent);
    QTest::newRow("a state line") << line(u"mpv"_s, u"Tom"_s, true) << 6.0 << int(Kind::receiving);
}

void tst_SystemNowPlayingProvider::silentSixSecondsAfterLaunch()
{
    QFETCH(QByteArray, lineBefore);
    QFETCH(double, after);
    QFETCH(int, status);
    make().start();
    // An empty row value means the stream stays quiet.
    if (!lineBefore.isEmpty())
        m_runner->streams.last().onLine(lineBefore);
    m_queue->advance(after);
    QCOMPARE(int(m_provider->status().kind), status);
}

void tst_SystemNowPlayingProvider::streamStatesAndSendFailures()
{
    startStreaming();
    auto &provider = *m_provider;
    QCOMPARE(provider.current()->title, u"Tom"_s);
    // lastEventAt is the simulated time at which the last line was applied.
    const QDateTime seen = m_clock->now();
    QCOMPARE(provider.lastEventAt(), seen);

    // Two failed sends for mpv.
    provider.sendPlayPause();
    // Empty output with exit 1 is a failed send. Each one raises the count and notifies the owner,
    // hence two changes.
    m_runner->answer({}, 1);
    provider.sendPlayPause();
    m_runner->answer({}, 1);
    QCOMPARE(provider.sendFailures(), 2);
    QCOMPARE(m_changes, 2);

    // The same state again: nothing changes.
    m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, true));
    m_queue->runPending();
    QCOMPARE(m_changes, 2);
    QCOMPARE(provider.sendFailures(), 2);

    // A new title of the same app keeps the failures.
    m_runner->streams.last().onLine(line(u"mpv"_s, u"Outro"_s, true));
    m_queue->runPending();
    QCOMPARE(m_changes, 3);
    QCOMPARE(provider.sendFailures(), 2);

    // Another app: the count is reset before the owner hears of it.
    int failuresSeenByOwner = -1;
    // Reading the count inside the callback shows it is already reset when the owner is notified.
    provider.onChange = [&] { failuresSeenByOwner = provider.sendFailures(); };
    m_runner->streams.last().onLine(line(u"vlc"_s, u"Outro"_s, true));
    m_queue->runPending();
    QCOMPARE(failuresSeenByOwner, 0);
    QCOMPARE(provider.current()->bundleID, u"vlc"_s);

    // An invalid line is logged and changes nothing.
    m_runner->streams.last().onLine("{oops");
    m_queue->runPending();
    QCOMPARE(provider.current()->bundleID, u"vlc"_s);
    QCOMPARE(provider.status().kind, Kind::receiving);
    // The line is logged as an error under the provider's tag while the status stays receiving.
    QVERIFY(OrviLog::shared().errors().last().endsWith(
        u"[agora-tocando] ERRO linha inválida do adaptador: linha não é JSON"_s));
}

void tst_SystemNowPlayingProvider::clearingWithoutStateCallsNoOne()
{
    make().start();
    // An empty payload carries no state. With nothing known it makes the status receiving but
    // calls no one.
    m_runner->streams.last().onLine(R"({"payload":{}})");
    m_queue->runPending();
    QCOMPARE(m_provider->status().kind, Kind::receiving);
    QCOMPARE(m_changes, 0);

    m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, true));
    // A payload with only the app clears the state. Both lines are delivered by one runPending,
    // giving two changes: set, then clear.
    m_runner->streams.last().onLine(R"({"payload":{"bundleIdentifier":"mpv"}})");
    m_queue->runPending();
    QCOMPARE(m_provider->current(), std::nullopt);
    QCOMPARE(m_changes, 2);
}

void tst_SystemNowPlayingProvider::shortRunsRestartThenGiveUp()
{
    make().start();
    // Back-off steps for runs that end early. A 10 s run counts as short here, while the 120 s run
    // in the next test does not.
    const QList<qint64> delays {2, 5, 15, 30};
    for (int i = 0; i < 4; ++i) {
        m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, true));
        // The arguments are the exit code, the stderr text and the run's length in seconds.
        m_runner->streams.last().onExit(3, u"morreu"_s, 10);
        m_queue->runPending();
        // An exit drops the current state at once.
        QCOMPARE(m_provider->current(), std::nullopt);
        QCOMPARE(m_provider->status(), SystemNowPlayingStatus::retrying(3, delays[i]));
        // The relaunch happens exactly when the delay ends: half a second earlier there is still
        // only the old stream.
        m_queue->advance(delays[i] - 0.5);
        QCOMPARE(m_runner->streams.size(), i + 1);
        m_queue->advance(0.5);
        QCOMPARE(m_runner->streams.size(), i + 2);
        QCOMPARE(m_provider->status().kind, Kind::starting);
        QCOMPARE(m_provider->lastStreamStderr(), u"morreu"_s);
    }
    // The fifth short exit gives up after four restarts, and no later time launches another
    // stream.
    m_runner->streams.last().onExit(3, u"morreu"_s, 10);
    m_queue->runPending();
    QCOMPARE(m_provider->status(), SystemNowPlayingStatus::gaveUp(3));
    QCOMPARE(m_provider->restartCount(), 4);
    m_queue->advance(120);
    QCOMPARE(m_runner->streams.size(), 5);
    QVERIFY(OrviLog::shared().errors().last().endsWith(
        u"ERRO stream terminou (saída 3) depois de 10 s; stderr: morreu"_s));
}

void tst_SystemNowPlayingProvider::healthyRunRestartsAfterTwoSeconds()
{
    make().start();
    // A run of 120 s retries after 2 s.
    m_runner->streams.last().onExit(1, {}, 120);
    m_queue->runPending();
    QCOMPARE(m_provider->status(), SystemNowPlayingStatus::retrying(1, 2));

    // A launch that fails is an exit of -1 after 0 s and goes through the same rules.
    m_queue->advance(2);
    // The 0 s run counts as short and takes the next step, 5 s.
    m_runner->streams.last().onExit(-1, u"No such file"_s, 0);
    m_queue->runPending();
    QCOMPARE(m_provider->status(), SystemNowPlayingStatus::retrying(-1, 5));
}

void tst_SystemNowPlayingProvider::staleLinesAndExitsAreDropped()
{
    startStreaming();
    // Keeps the old stream's callbacks to fire them after switching off. They must change nothing.
    const auto old = m_runner->streams.last();
    const auto seen = m_provider->lastEventAt();
    // Moves the clock so that a late line, if it were applied, would change lastEventAt.
    m_clock->advance(3);
    m_provider->setEnabled(false);
    QCOMPARE(m_provider->status().kind, Kind::off);
    QCOMPARE(m_provider->current(), std::nullopt);
    old.onLine(line(u"mpv"_s, u"Tarde"_s, true));
    old.onExit(0, {}, 1);
    m_queue->runPending();
    QCOMPARE(m_provider->current(), std::nullopt);
    QCOMPARE(m_provider->lastEventAt(), seen);
    QCOMPARE(m_provider->status().kind, Kind::off);
    // A restart count of zero shows that the stale exit scheduled nothing.
    QCOMPARE(m_provider->restartCount(), 0);
}

void tst_SystemNowPlayingProvider::switchingOffCancelsAPendingRestart()
{
    make().start();
    m_runner->streams.last().onExit(1, {}, 5);
    m_queue->runPending();
    // Switching off during the 2 s wait cancels the relaunch and stores false in the preference.
    m_provider->setEnabled(false);
    m_queue->advance(10);
    QCOMPARE(m_runner->streams.size(), 1);
    QCOMPARE(m_provider->status().kind, Kind::off);
    QCOMPARE(m_defaults->value(SystemNowPlayingPreference::currentKey), QVariant(false));
}

void tst_SystemNowPlayingProvider::startGetsRetryThenLogOnce()
{
    make().start();
    // A null start get is retried after 1 s, an invalid one after 2 s, and a failed third one ends
    // the retries. All three failures yield one info line.
    m_runner->answer(u"null"_s);
    QCOMPARE(m_runner->runs.size(), 0);
    m_queue->advance(0.9);
    QCOMPARE(m_runner->runs.size(), 0);
    m_queue->advance(0.1);
    QCOMPARE(m_runner->runs.size(), 1);
    m_runner->answer(u"não é json"_s);
    m_queue->advance(1.9);
    QCOMPARE(m_runner->runs.size(), 0);
    m_queue->advance(0.1);
    m_runner->answer({}, 2);
    m_queue->advance(60);
    QCOMPARE(m_runner->runs.size(), 0);
    QCOMPARE(m_systemLog->entries(),
        (QList<SimSystemLog::Entry> {
            {SystemLogLevel::info, u"app"_s, u"estado inicial via get: vazio após 3 tentativas"_s}}));

    // The flag is spent: a later panel get that finds a state writes no second line.
    m_provider->panelOpened();
    m_runner->answer(getAnswer(u"mpv"_s, u"Tom"_s, true));
    QCOMPARE(m_provider->current()->title, u"Tom"_s);
    QCOMPARE(m_systemLog->entries().size(), 1);
}

void tst_SystemNowPlayingProvider::getOlderThanTheStreamIsDropped()
{
    make().start();
    // The stream line arrives half a second after the start get was requested, so that get's
    // answer is older and is dropped.
    m_clock->advance(0.5);
    m_runner->streams.last().onLine(line(u"mpv"_s, u"Do stream"_s, false));
    m_queue->runPending();
    m_runner->answer(getAnswer(u"mpv"_s, u"Do get"_s, true));
    QCOMPARE(m_provider->current()->title, u"Do stream"_s);

    // A get with no stream line since its request is applied, with its one log line.
    m_provider->restart();
    m_runner->answer(getAnswer(u"org.mozilla.firefox"_s, u"Do get"_s, true));
    QCOMPARE(m_provider->current()->title, u"Do get"_s);
    QCOMPARE(m_provider->status().kind, Kind::receiving);
    QCOMPARE(m_systemLog->entries().last().message,
        u"estado inicial via get (start): app org.mozilla.firefox, tocando=sim"_s);
}

void tst_SystemNowPlayingProvider::panelGetIsThrottledAndRefreshesAKnownState()
{
    startStreaming();
    // After a panel get, the next one is refused 4.9 s later and allowed at 5 s.
    m_queue->advance(1);
    m_provider->panelOpened();
    QCOMPARE(m_runner->runs.size(), 1);
    QCOMPARE(m_runner->runs[0].tail, (QStringList {u"get"_s, u"--micros"_s, u"--no-artwork"_s}));
    // A panel get refreshes the known state, here turning playing off.
    m_runner->answer(getAnswer(u"mpv"_s, u"Tom"_s, false));
    QCOMPARE(m_provider->current()->isPlaying, false);
    m_queue->advance(4.9);
    m_provider->panelOpened();
    QCOMPARE(m_runner->runs.size(), 0);
    m_queue->advance(0.1);
    m_provider->panelOpened();
    QCOMPARE(m_runner->runs.size(), 1);
    // A panel get that finds nothing is not retried, and while the stream runs it clears nothing.
    m_runner->answer(u"null"_s);
    m_queue->advance(10);
    QCOMPARE(m_runner->runs.size(), 0);
    QCOMPARE(m_provider->current()->title, u"Tom"_s);
}

void tst_SystemNowPlayingProvider::launchWhileAPanelGetIsOutDropsItsAnswer()
{
    // Exhausts the three start get attempts so that only the panel get is out when restart runs.
    make().start();
    m_runner->answer(u"null"_s);
    m_queue->advance(1);
    m_runner->answer(u"null"_s);
    m_queue->advance(2);
    m_runner->answer(u"null"_s);
    m_provider->panelOpened();
    QCOMPARE(m_runner->runs.size(), 1);
    m_provider->restart();
    QCOMPARE(m_runner->streams.size(), 2);
    QCOMPARE(m_runner->runs.size(), 1); // no start get while one is out
    m_runner->answer(getAnswer(u"mpv"_s, u"Tom"_s, true));
    // The panel get belonged to the previous launch, so its answer is discarded.
    QCOMPARE(m_provider->current(), std::nullopt);
}

void tst_SystemNowPlayingProvider::getAfterGivingUpSetsTheStateButKeepsTheStatus()
{
    make().start();
    m_runner->answer(u"null"_s);
    // Five short exits. After each one the delay lets the relaunch happen and its start gets are
    // answered, and the last delay is 0 because the fifth exit gives up.
    for (const double delay : {2, 5, 15, 30, 0}) {
        m_runner->streams.last().onExit(9, {}, 1);
        m_queue->advance(delay);
        while (!m_runner->runs.isEmpty())
            m_runner->answer(u"null"_s);
    }
    m_queue->advance(10);
    QCOMPARE(m_provider->status(), SystemNowPlayingStatus::gaveUp(9));
    // After giving up, a panel get still sets the state, but the status stays gave-up and the
    // notice is built from that status.
    m_provider->panelOpened();
    m_runner->answer(getAnswer(u"mpv"_s, u"Tom"_s, true));
    QCOMPARE(m_provider->current()->title, u"Tom"_s);
    QCOMPARE(m_provider->status(), SystemNowPlayingStatus::gaveUp(9));
    QCOMPARE(m_provider->notice(false),
        SystemNowPlayingHealth::notice(true, SystemNowPlayingStatus::gaveUp(9), std::nullopt, true, false));
}

void tst_SystemNowPlayingProvider::nullGetAfterGivingUpClearsTheStaleTrack()
{
    make().start();
    m_runner->answer(u"null"_s);
    for (const double delay : {2, 5, 15, 30, 0}) {
        m_runner->streams.last().onExit(9, {}, 1);
        m_queue->advance(delay);
        while (!m_runner->runs.isEmpty())
            m_runner->answer(u"null"_s);
    }
    // With no stream running, a panel get sets the state, a failed one 5 s later changes nothing,
    // and a null one 5 s after that clears it.
    m_provider->panelOpened();
    m_runner->answer(getAnswer(u"mpv"_s, u"Tom"_s, true));
    m_queue->advance(5);
    m_provider->panelOpened();
    m_runner->answer({}, 1); // a failed get is no news
    QCOMPARE(m_provider->current()->title, u"Tom"_s);
    m_queue->advance(5);
    m_provider->panelOpened();
    m_runner->answer(u"null\n"_s);
    QCOMPARE(m_provider->current(), std::nullopt);
}

void tst_SystemNowPlayingProvider::missingFiles()
{
    auto &provider = make();
    // Without files, start reports the runner's reason, launches nothing and shows the directory
    // in home-relative form.
    m_runner->present = false;
    provider.start();
    QCOMPARE(provider.status(), SystemNowPlayingStatus::filesMissing(u"falta a pasta"_s));
    QCOMPARE(provider.adapterDirectory(), u"~/orvi/NowPlayingAdapter"_s);
    QCOMPARE(m_runner->streams.size(), 0);
    QCOMPARE(m_runner->runs.size(), 0);
    QVERIFY(OrviLog::shared().errors().last().endsWith(u"ERRO adaptador não encontrado: falta a pasta"_s));
    // Opening the panel while files are missing issues no get, even after 60 s.
    provider.panelOpened();
    m_queue->advance(60);
    QCOMPARE(m_runner->runs.size(), 0);
    QCOMPARE(provider.status().kind, Kind::filesMissing);
}

void tst_SystemNowPlayingProvider::restartMakesOneNewStream()
{
    make();
    // restart before start is a no-op.
    m_provider->restart();
    QCOMPARE(m_runner->streams.size(), 0);
    m_provider->start();
    // Four short exits on the one stream, with no time advanced, so no relaunch has run yet.
    for (int i = 0; i < 4; ++i) {
        m_runner->streams.last().onExit(1, {}, 1);
        m_queue->runPending();
    }
    const int stops = m_runner->stops;
    // restart stops the stream once and launches exactly one new stream.
    m_provider->restart();
    QCOMPARE(m_runner->stops, stops + 1);
    QCOMPARE(m_runner->streams.size(), 2);
    QCOMPARE(m_provider->status().kind, Kind::starting);
    // The policy starts again: the next short run waits 2 s; the pending 15 s step is void.
    m_runner->streams.last().onExit(1, {}, 1);
    m_queue->runPending();
    QCOMPARE(m_provider->status(), SystemNowPlayingStatus::retrying(1, 2));
    m_queue->advance(2);
    QCOMPARE(m_runner->streams.size(), 3);
    m_queue->advance(30);
    QCOMPARE(m_runner->streams.size(), 3);
}

void tst_SystemNowPlayingProvider::switchingOnAgainRelaunches()
{
    startStreaming();
    // Switching on while already on relaunches and clears the state. It emits no enabledChanged
    // because the value stays the same.
    QSignalSpy enabled(m_provider.get(), &SystemNowPlayingProvider::enabledChanged);
    m_provider->setEnabled(true);
    QCOMPARE(m_runner->streams.size(), 2);
    QCOMPARE(m_provider->current(), std::nullopt);
    QCOMPARE(m_provider->status().kind, Kind::starting);
    QCOMPARE(enabled.count(), 0);
    QVERIFY(OrviLog::shared().lines().last().endsWith(u"[agora-tocando] Now Playing do sistema ligado"_s));

    // After stop, switching on again does not launch.
    m_provider->stop();
    QCOMPARE(m_provider->status().kind, Kind::off);
    m_provider->setEnabled(true);
    QCOMPARE(m_runner->streams.size(), 2);
    QCOMPARE(m_provider->status().kind, Kind::off);
}

void tst_SystemNowPlayingProvider::sendPicksTheCommand_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("id");
    // The send id is 1 when the app is playing and 0 when it is paused.
    QTest::newRow("playing → pause") << true << u"1"_s;
    QTest::newRow("paused → play") << false << u"0"_s;
}

void tst_SystemNowPlayingProvider::sendPicksTheCommand()
{
    QFETCH(bool, playing);
    QFETCH(QString, id);
    make().start();
    m_runner->answer(u"null"_s);
    m_provider->sendPlayPause();
    QCOMPARE(m_runner->runs.size(), 0); // nothing known, nothing sent
    m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, playing));
    m_queue->runPending();
    m_provider->sendPlayPause();
    QCOMPARE(m_runner->runs.last().tail, (QStringList {u"send"_s, id}));
    // Sends get a 5 s timeout, shorter than the 8 s of a get.
    QCOMPARE(m_runner->runs.last().timeout, 5.0);
}

void tst_SystemNowPlayingProvider::sendChecks_data()
{
    QTest::addColumn<qint32>("exitCode");
    QTest::addColumn<bool>("streamReportsPause");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("logged");
    // Rows: an accepted send that the stream confirms, an accepted send with no change by the 2 s
    // check, and an error exit whose stderr is logged.
    QTest::newRow("took effect") << 0 << true << 0 << QString();
    QTest::newRow("no effect in 2 s")
        << 0 << false << 1 << u"ERRO send 1 aceito, mas o estado não mudou em 2 s"_s;
    QTest::newRow("error exit") << 7 << true << 1 << u"ERRO send 1 falhou (saída 7): não deu"_s;
}

void tst_SystemNowPlayingProvider::sendChecks()
{
    QFETCH(qint32, exitCode);
    QFETCH(bool, streamReportsPause);
    QFETCH(int, failures);
    QFETCH(QString, logged);
    startStreaming();
    m_provider->sendPlayPause();
    // Takes the send run to finish it by hand with a chosen exit code and stderr.
    ScriptedAdapterRunner::Run run = m_runner->runs.takeFirst();
    run.done(SystemNowPlayingRun {.exitCode = exitCode, .stderrText = u"não deu"_s});
    // The pause line, if sent, lands before the 2 s check, and the final half second reaches that
    // check.
    m_queue->advance(1.5);
    if (streamReportsPause) {
        m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, false));
        m_queue->runPending();
    }
    const int changesBefore = m_changes;
    m_queue->advance(0.5);
    QCOMPARE(m_provider->sendFailures(), failures);
    if (!logged.isEmpty())
        QVERIFY2(OrviLog::shared().errors().last().endsWith(logged),
            qPrintable(OrviLog::shared().errors().last()));
    // Only the no-effect case notifies the owner at the check. The count is taken after the pause
    // line, so that line's change is excluded.
    if (exitCode == 0 && !streamReportsPause)
        QCOMPARE(m_changes, changesBefore + 1);
}

void tst_SystemNowPlayingProvider::supersededSendIsNotJudged()
{
    startStreaming();
    m_provider->sendPlayPause(); // pause
    m_runner->answer({});
    m_queue->advance(0.5);
    m_provider->sendPlayPause(); // the user pressed again: still playing, so pause again
    m_runner->answer({});
    m_queue->advance(1.5); // the first send's check comes and is not judged
    QCOMPARE(m_provider->sendFailures(), 0);
    m_queue->advance(0.5); // the second one's check: still playing
    QCOMPARE(m_provider->sendFailures(), 1);

    // Without files a send fails at once.
    m_runner->present = false;
    m_provider->sendPlayPause();
    QCOMPARE(m_provider->sendFailures(), 2);
}

void tst_SystemNowPlayingProvider::testVerdictRelaunchesAHardFailure_data()
{
    QTest::addColumn<bool>("giveUpFirst");
    QTest::addColumn<int>("streams");
    // After giving up there are five streams, and a test that reads the system relaunches a sixth.
    // A receiving provider keeps its one stream.
    QTest::newRow("gave up: relaunched") << true << 6;
    QTest::newRow("receiving: left alone") << false << 1;
}

void tst_SystemNowPlayingProvider::testVerdictRelaunchesAHardFailure()
{
    QFETCH(bool, giveUpFirst);
    QFETCH(int, streams);
    make().start();
    m_runner->answer(u"null"_s);
    if (giveUpFirst) {
        for (const double delay : {2, 5, 15, 30, 0}) {
            m_runner->streams.last().onExit(9, {}, 1);
            m_queue->advance(delay);
            while (!m_runner->runs.isEmpty())
                m_runner->answer(u"null"_s);
        }
        QCOMPARE(m_provider->status().kind, Kind::gaveUp);
    } else {
        m_runner->streams.last().onLine(line(u"mpv"_s, u"Tom"_s, true));
        m_queue->runPending();
    }
    QCOMPARE(m_provider->testSummary(), std::nullopt);
    m_provider->runTest();
    // A second runTest while one is running starts nothing.
    m_provider->runTest();
    QCOMPARE(m_runner->runs.size(), 1);
    QVERIFY(m_provider->isTesting());
    // The run took 1.26 s. The summary rounds it to 1.3 s, while the log line keeps 1.26 s.
    m_runner->answer(getAnswer(u"mpv"_s, u"Tom"_s, true), 0, 1.26);
    QVERIFY(!m_provider->isTesting());
    QCOMPARE(m_provider->lastVerdict(), SystemNowPlayingVerdict::reading(u"mpv"_s, true));
    QCOMPARE(m_provider->testSummary(), u"leu o sistema: mpv, tocando (saída 0, 1.3 s)"_s);
    QVERIFY2(
        OrviLog::shared().lines().last().endsWith(u"teste: leu o sistema: mpv, tocando (saída 0, 1.26 s)"_s),
        qPrintable(OrviLog::shared().lines().last()));
    QCOMPARE(m_runner->streams.size(), streams);
}

void tst_SystemNowPlayingProvider::testWithoutFilesForgetsThePreviousTest()
{
    // Even when switched off, the provider can run a test, and that test records a run.
    make(false);
    m_provider->runTest();
    m_runner->answer(u"null"_s);
    QVERIFY(m_provider->lastRun());
    m_runner->present = false;
    // A test with files missing clears the previous run and verdict and sets the status to files
    // missing.
    m_provider->runTest();
    QCOMPARE(m_provider->lastRun(), std::nullopt);
    QCOMPARE(m_provider->lastVerdict(), std::nullopt);
    QCOMPARE(m_provider->status().kind, Kind::filesMissing);
}

void tst_SystemNowPlayingProvider::summaryAndReport()
{
    make();
    // Before start the report says it has not started, and the summary shows the status as off.
    QVERIFY(m_provider->reportLines(u"Debian 12"_s, false).join(u'\n').contains(u"(ainda não iniciado)"_s));
    QCOMPARE(m_provider->summary(), u"Now Playing do sistema: ligado (desligado); app eleito: nenhum"_s);
    m_provider->start();
    // The MPRIS-style name appears as just vlc in the summary.
    m_runner->streams.last().onLine(line(u"org.mpris.MediaPlayer2.vlc"_s, u"Tom"_s, false));
    m_queue->runPending();
    QCOMPARE(m_provider->summary(),
        u"Now Playing do sistema: ligado (ativo (recebendo dados)); app eleito: vlc, pausado"_s);
    // The runner's live stderr goes into the report, but the track title never does.
    m_runner->liveStderr = u"aviso do adaptador"_s;
    const QString report = m_provider->reportLines(u"Debian 12"_s, false).join(u'\n');
    QVERIFY2(report.contains(u"stream --micros --debounce=150"_s), qPrintable(report));
    QVERIFY2(report.contains(u"aviso do adaptador"_s), qPrintable(report));
    QVERIFY2(!report.contains(u"Tom"_s), qPrintable(report));
}

// What the notice reads changes with the switch, the status and the last test, not only with the
// state: the owner is told each time, and reads the new notice then.
void tst_SystemNowPlayingProvider::noticeChangesAreTold()
{
    auto &provider = make();
    QStringList seen;
    // Records the notice at each callback, with "-" for no notice.
    provider.onNoticeChange = [&] { seen.append(provider.notice(false).value_or(u"-"_s)); };

    provider.runTest();
    // A test that reads nothing produces the could-not-read notice, told once.
    m_runner->answer(u"null"_s);
    QCOMPARE(seen,
        QStringList {
            u"Não consegui ler o Now Playing do sistema (o MPRIS do computador pode ter mudado — não "
            u"confirmado). O Spotify segue funcionando. Copie o diagnóstico no ícone do Orvi na bandeja."_s});

    seen.clear();
    // Switching off tells the owner that there is no notice.
    provider.setEnabled(false);
    QCOMPARE(seen.last(), u"-"_s);

    seen.clear();
    m_runner->present = false;
    // With files missing, switching on and starting yields the files-missing notice.
    provider.setEnabled(true);
    provider.start();
    QCOMPARE(seen.last(),
        u"O leitor do Now Playing do sistema não está neste build (falta o framework do adaptador). O "
        u"Spotify segue funcionando. Detalhes em \"Copiar diagnóstico\", no ícone do Orvi na bandeja."_s);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_SystemNowPlayingProvider)
#include "tst_SystemNowPlayingProvider.moc"
