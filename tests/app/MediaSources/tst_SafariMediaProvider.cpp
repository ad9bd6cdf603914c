/*
 * Tests the browser media provider against simulated scripting. One script lists tabs, a
 * JavaScript script reads each tab on an allowed host, and playing tabs become MediaSource
 * entries. Scans repeat on a timer driven through SimMainQueue. init rebuilds the clock, queue,
 * scripting and defaults for each test, and make() builds the provider on them, so serve() can
 * install replies before or after start. Further tests cover commands sent to tabs, Automation
 * requests, the JavaScript latch, the opt-in and hosts settings, the test action and the texts
 * shown in diagnostics.
 */
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/Music/MediaSourcesModel.hpp"
#include "app/Support/OwnPasteboardWrite.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScripting.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

const QString safari = u"com.apple.Safari"_s;
// Separator characters used inside the fake tab list.
const QChar field(0x1F);
const QChar record(0x1E);

// Builds the tab-list reply with one record per tab in window 7. Each record holds the window, the
// index and the URL joined by field and is closed by record. For example, {{1, u}} gives 7, field,
// 1, field, u, record.
QString tabList(const QList<std::pair<int, QString>> &tabs)
{
    QString text;
    for (const auto &[index, url] : tabs)
        text += u"7"_s + field + QString::number(index) + field + url + record;
    return text;
}

// Exact text of the script that reads tab index in window 7. Replies are keyed by this text, and
// sent() is checked against it.
QString readScript(int index)
{
    return SafariScripts::doJavaScriptScript(SafariScripts::readJavaScript, 7, index);
}

// Exact text of the script that sends command to tab index in window 7 for host.
QString controlScript(MediaCommand command, const QString &host, int index)
{
    return SafariScripts::doJavaScriptScript(SafariScripts::controlJavaScript(command, host), 7, index);
}

ScriptReply answer(const QString &text)
{
    return {ScriptReply::Kind::result, text, {}, {}};
}

ScriptReply failure(int code, const QString &message)
{
    return {ScriptReply::Kind::error, {}, code, message};
}

// Read replies: t becomes the source title, a non-empty a leads the subtitle, and p true means
// playing.
const QString playingSong = uR"({"m":1,"p":true,"t":"Canção","a":"Banda"})"_s;
const QString pausedSong = uR"({"m":1,"p":false,"t":"Mixtape","a":""})"_s;
// The message paired with code 8 in the cases where JavaScript is blocked.
const QString jsBlocked = u"Você precisa ligar Permitir JavaScript de Apple Events no menu Desenvolvedor"_s;

} // namespace

class tst_SafariMediaProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copiedResetCommandIsTheProgramsOwnWrite_data();
    void copiedResetCommandIsTheProgramsOwnWrite();
    void offStartSendsNothing();
    void safariClosedThenOpened();
    void notAskedSendsNoScript();
    void scanListsAllowedTabs();
    void sameScanPublishesNothing();
    void twelveTabsAreRead();
    void oneTabTimesOut();
    void everyTabFails();
    void javascriptBlockedLatches();
    void tabListFailure_data();
    void tabListFailure();
    void tabListFailureLoggedOncePerRun();
    void stopDropsAScanInFlight();
    void commandSendsTheControlScript_data();
    void commandSendsTheControlScript();
    void commandRefusedBeforeAnyScript_data();
    void commandRefusedBeforeAnyScript();
    void commandScriptErrors_data();
    void commandScriptErrors();
    void playThatDoesNotStartAsksForAClick();
    void requestWithSafariClosed();
    void requestAnswers_data();
    void requestAnswers();
    void optInOnAndOff();
    void hostsAreStoredAsParsed();
    void testRunsOnceAndClearsTheLatch();
    void testWithTheOptInOff();
    void candidatesSummaryAndSection();
    void sourcesModelMergesAndRoutesTabs();

private:
    // Stores the opt-in, then builds the provider with a fixed bundle id and an activation hook.
    // The UTC zone keeps the scan time stable, and onChange counts each publication.
    SafariMediaProvider &make(bool enabled = true);
    // Safari runs, Automation is allowed and the list holds these tabs with these readings.
    void serve(const QList<std::pair<int, QString>> &tabs, const QHash<int, ScriptReply> &readings);

    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimScripting> m_scripting;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SafariMediaProvider> m_provider;
    // Number of times the provider published a change.
    int m_changes = 0;
    // Number of times the provider asked for activation before a request.
    int m_activations = 0;
};

void tst_SafariMediaProvider::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_changes = 0;
    m_activations = 0;
    // Cleared so each test can check the last log line and the error list from a clean start.
    OrviLog::shared().clear();
}

void tst_SafariMediaProvider::cleanup()
{
    // The provider holds references to the sims, so it is destroyed before init replaces them.
    m_provider.reset();
}

SafariMediaProvider &tst_SafariMediaProvider::make(bool enabled)
{
    m_defaults->setValue(SafariMediaProvider::enabledKey, enabled);
    m_provider = std::make_unique<SafariMediaProvider>(
        *m_defaults, *m_scripting, *m_queue, *m_clock, u"app.orvi.Teste"_s, [this] { ++m_activations; });
    m_provider->setTimeZone(QTimeZone::utc());
    m_provider->onChange = [this] { ++m_changes; };
    return *m_provider;
}

void tst_SafariMediaProvider::serve(
    const QList<std::pair<int, QString>> &tabs, const QHash<int, ScriptReply> &readings)
{
    m_scripting->setRunning(safari, true);
    // Status 0 is the allowed answer, as the "allowed" row of requestAnswers shows.
    m_scripting->setAutomationStatus(safari, 0);
    // Replies are keyed by script text: the list script returns these tabs, and each read script
    // returns its tab's reading.
    m_scripting->setReply(SafariScripts::listTabsScript(), answer(tabList(tabs)));
    for (auto it = readings.begin(); it != readings.end(); ++it)
        m_scripting->setReply(readScript(it.key()), it.value());
}

void tst_SafariMediaProvider::copiedResetCommandIsTheProgramsOwnWrite_data()
{
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<QString>("command");
    QTest::newRow("the program's id") << u"app.orvi.Orvi"_s << u"tccutil reset AppleEvents app.orvi.Orvi"_s;
    // With no bundle id, the command uses a fixed default id.
    QTest::newRow("no id") << QString() << u"tccutil reset AppleEvents dev.orvi.app"_s;
}

// The help's "Copiar comando": the command on the clipboard, and the clipboard history told that
// the write is the program's own.
void tst_SafariMediaProvider::copiedResetCommandIsTheProgramsOwnWrite()
{
    QFETCH(QString, bundleID);
    QFETCH(QString, command);
    SafariMediaProvider provider(*m_defaults, *m_scripting, *m_queue, *m_clock, bundleID);
    QStringList copied;
    // The copy hook returns the pasteboard change count. That value, 41 here, must come out
    // unchanged through onOwnPasteboardWrite.
    provider.setSystemActions({}, [&](const QString &text) {
        copied.append(text);
        return qint64(41);
    });
    QList<qint64> ownWrites;
    onOwnPasteboardWrite = [&](qint64 changeCount) { ownWrites.append(changeCount); };
    provider.copyResetCommand();
    // Cleared so the global hook stops capturing this test's locals once they go out of scope.
    onOwnPasteboardWrite = nullptr;
    QCOMPARE(provider.resetCommand(), command);
    QCOMPARE(copied, QStringList {command});
    QCOMPARE(ownWrites, QList<qint64> {41});
}

void tst_SafariMediaProvider::offStartSendsNothing()
{
    SafariMediaProvider &p = make(false);
    serve({{1, u"https://youtube.com/watch?v=1"_s}}, {{1, answer(playingSong)}});
    p.start();
    // Ten seconds of queue time with the opt-in off still sends nothing.
    m_queue->advance(10);
    QCOMPARE(p.statusLabel(), u"desligado"_s);
    QVERIFY(!p.isScanning());
    QCOMPARE(m_scripting->sent(), QStringList());
    QCOMPARE(p.problem(), SafariMediaProvider::Problem::OptInOff);
}

void tst_SafariMediaProvider::safariClosedThenOpened()
{
    SafariMediaProvider &p = make();
    p.start();
    QCOMPARE(p.statusKind(), SafariMediaProvider::StatusKind::SafariNotRunning);
    QCOMPARE(p.statusLabel(), u"Safari fechado"_s);
    QCOMPARE(p.diagnosis().automation, AutomationState::appNotRunning());
    QCOMPARE(p.bannerText(), u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho)."_s);
    QVERIFY(!p.isScanning());

    serve({{1, u"https://youtube.com/watch?v=1"_s}}, {{1, answer(playingSong)}});
    // Marking it closed and then launching it gives the provider a launch event. Scanning begins
    // at once, before any queue turn runs.
    m_scripting->setRunning(safari, false);
    m_scripting->launch(safari);
    QVERIFY(p.isScanning());
    // One turn runs the list script and then the read of tab 1.
    m_queue->runPending();
    QCOMPARE(m_scripting->sent(), (QStringList {SafariScripts::listTabsScript(), readScript(1)}));
    QCOMPARE(p.statusLabel(), u"ligado, 1 aba(s) com mídia"_s);

    // Quitting clears the sources and stops scanning without waiting for a queue turn.
    m_scripting->quit(safari);
    QVERIFY(!p.isScanning());
    QCOMPARE(p.statusLabel(), u"Safari fechado"_s);
    QCOMPARE(p.sources(), QList<MediaSource>());
}

void tst_SafariMediaProvider::notAskedSendsNoScript()
{
    SafariMediaProvider &p = make();
    // Running but with no Automation status set counts as not asked. The provider sends no script
    // and makes no request on its own, even over 9 s of polling.
    m_scripting->setRunning(safari, true);
    p.start();
    m_queue->advance(9);
    QCOMPARE(p.statusLabel(), u"falta liberar a Automação do Safari"_s);
    QCOMPARE(p.diagnosis().automation, AutomationState::notAsked());
    QCOMPARE(m_scripting->sent(), QStringList());
    QCOMPARE(m_scripting->automationRequests(), QStringList());
}

void tst_SafariMediaProvider::scanListsAllowedTabs()
{
    SafariMediaProvider &p = make();
    // Tab 2 is on a host outside the allowed list, so it is never read.
    serve({{1, u"https://youtube.com/watch?v=1"_s}, {2, u"https://example.com/news"_s},
              {3, u"https://soundcloud.com/a/b"_s}},
        {{1, answer(playingSong)}, {3, answer(pausedSong)}});
    p.start();
    m_queue->runPending();

    QCOMPARE(
        m_scripting->sent(), (QStringList {SafariScripts::listTabsScript(), readScript(1), readScript(3)}));
    // A paused tab that was never seen playing is read but not listed.
    QCOMPARE(p.sources().size(), 1);
    const MediaSource &first = p.sources().at(0);
    // Ids join window, index and host with colons.
    QCOMPARE(first.id, u"safari:7:1:youtube.com"_s);
    QCOMPARE(first.title, u"Canção"_s);
    QCOMPARE(first.subtitle, u"Banda · youtube.com"_s);
    QCOMPARE(first.state, MediaPlaybackState::playing);
    QCOMPARE(p.statusLabel(), u"ligado, 1 aba(s) com mídia"_s);
    QCOMPARE(m_changes, 1);

    const SafariDiagnosis &d = p.diagnosis();
    QCOMPARE(d.automation, AutomationState::allowed());
    QCOMPARE(d.javascript, SafariJSState::ok());
    QCOMPARE(d.windows, 1);
    // The counters follow each stage: 3 tabs read, 2 on allowed hosts, 2 scanned, 1 playing and 1
    // listed.
    QCOMPARE(d.tabsRead, 3);
    QCOMPARE(d.tabsOnAllowedHosts, 2);
    QCOMPARE(d.tabsScanned, 2);
    QCOMPARE(d.tabsPlaying, 1);
    QCOMPARE(d.sourcesListed, 1);
    // The scan time is the sim clock's now, shown in the UTC zone set in make().
    QCOMPARE(d.lastScanAt, QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    QCOMPARE(p.problem(), SafariMediaProvider::Problem::Working);
    QVERIFY(p.seesPlaying());
}

void tst_SafariMediaProvider::sameScanPublishesNothing()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/watch?v=1"_s}}, {{1, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    QCOMPARE(m_changes, 1);
    m_scripting->clearSent();
    // The next scan sends the same two scripts. Because the results are identical, nothing is
    // published and m_changes stays at 1.
    m_queue->advance(4.5);
    QCOMPARE(m_scripting->sent(), (QStringList {SafariScripts::listTabsScript(), readScript(1)}));
    QCOMPARE(m_changes, 1);
    QCOMPARE(p.sources().at(0).title, u"Canção"_s);
}

void tst_SafariMediaProvider::twelveTabsAreRead()
{
    SafariMediaProvider &p = make();
    QList<std::pair<int, QString>> tabs {{1, u"https://example.org/"_s}};
    QHash<int, ScriptReply> readings;
    // Tab 1 is outside the allowed hosts. Of the 14 allowed tabs, 2 to 15, only 12 are read,
    // indexes 2 to 13.
    for (int i = 2; i <= 15; ++i) {
        tabs.append({i, u"https://soundcloud.com/t/"_s + QString::number(i)});
        readings.insert(i, answer(pausedSong));
    }
    serve(tabs, readings);
    p.start();
    m_queue->runPending();
    QCOMPARE(p.diagnosis().tabsRead, 15);
    QCOMPARE(p.diagnosis().tabsOnAllowedHosts, 14);
    QCOMPARE(p.diagnosis().tabsScanned, 12);
    QCOMPARE(m_scripting->sent().last(), readScript(13));
    QVERIFY(!m_scripting->sent().contains(readScript(14)));
}

void tst_SafariMediaProvider::oneTabTimesOut()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}, {2, u"https://soundcloud.com/b"_s},
              {3, u"https://bandcamp.com/c"_s}},
        {{1, answer(playingSong)}, {2, answer(playingSong)}, {3, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    QCOMPARE(p.sources().size(), 3);

    // From now on only tab 3 times out.
    m_scripting->setReply(readScript(3), failure(-1712, u"AppleEvent timed out."_s));
    m_queue->advance(4.5);
    QCOMPARE(p.sources().size(), 3);
    // The tab keeps its last reading, but its state drops to unknown instead of the tab being
    // removed.
    QCOMPARE(p.sources().at(2).state, MediaPlaybackState::unknown);
    QCOMPARE(p.sources().at(2).title, u"Canção"_s);
    const SafariDiagnosis &d = p.diagnosis();
    QCOMPARE(d.javascript, SafariJSState::ok());
    // The timeout is kept as the last error but not as the current one, since the other tabs read
    // fine and JavaScript stays ok.
    QCOMPARE(d.lastErrorCode, std::optional<qint64>(-1712));
    QCOMPARE(d.lastErrorMessage, std::optional<QString>(u"AppleEvent timed out."_s));
    QCOMPARE(d.currentErrorCode, std::nullopt);
    QCOMPARE(p.statusLabel(), u"ligado, 3 aba(s) com mídia"_s);
}

void tst_SafariMediaProvider::everyTabFails()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}, {2, u"https://soundcloud.com/b"_s}},
        {{1, failure(-1728, u"Can’t get tab 1."_s)}, {2, failure(-1708, u"Tab gone."_s)}});
    p.start();
    m_queue->runPending();
    const SafariDiagnosis &d = p.diagnosis();
    // Every read failed, so the JavaScript state takes the last failure, tab 2's -1708, and the
    // problem becomes ScriptError.
    QCOMPARE(d.javascript, SafariJSState::error(-1708, u"Tab gone."_s));
    QCOMPARE(d.currentErrorCode, std::optional<qint64>(-1708));
    QCOMPARE(p.problem(), SafariMediaProvider::Problem::ScriptError);
    QCOMPARE(p.sources(), QList<MediaSource>());
    QCOMPARE(p.statusLabel(), u"ligado, nenhuma aba tocando"_s);
}

void tst_SafariMediaProvider::javascriptBlockedLatches()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    QCOMPARE(p.sources().size(), 1);

    // Code 8 with the blocked message turns the latch on at the next scan.
    m_scripting->setReply(readScript(1), failure(8, jsBlocked));
    m_queue->advance(4.5);
    QCOMPARE(p.statusKind(), SafariMediaProvider::StatusKind::JavascriptDisabled);
    QCOMPARE(p.statusLabel(), u"o Safari não deixou rodar JavaScript (Apple Events)"_s);
    QCOMPARE(p.sources(), QList<MediaSource>());
    QCOMPARE(p.diagnosis().javascript, SafariJSState::blocked(8, jsBlocked));
    QCOMPARE(p.problem(), SafariMediaProvider::Problem::JavascriptBlocked);
    QCOMPARE(p.musicTabBannerText(), QString());
    QVERIFY(p.isJavaScriptLatched());
    const QString latchLine = u"[musica] Safari sem JavaScript de Apple Events (8); usando só o MediaRemote "
                              "(último recurso desligado nesta sessão)"_s;
    QVERIFY(OrviLog::shared().lines().last().endsWith(latchLine));

    m_scripting->clearSent();
    // Once latched, later scans send nothing. Changing the hosts does not unlatch either, and the
    // provider still counts as scanning.
    m_queue->advance(13.5);
    QCOMPARE(m_scripting->sent(), QStringList());
    p.setHostsText(u"youtube.com"_s);
    QCOMPARE(m_scripting->sent(), QStringList());
    QVERIFY(p.isScanning());
}

void tst_SafariMediaProvider::tabListFailure_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label");
    QTest::addColumn<AutomationState>("automation");
    QTest::addColumn<bool>("logged");

    QTest::newRow("denied") << -1743 << u"Not authorized."_s << u"Automação do Safari negada"_s
                            << AutomationState::denied() << true;
    QTest::newRow("time-out") << -1712 << u"timed out"_s << u"erro -1712 ao falar com o Safari"_s
                              << AutomationState::allowed() << true;
    QTest::newRow("quit meanwhile") << -600 << u"not running"_s << u"Safari fechado"_s
                                    << AutomationState::appNotRunning() << true;
    // A list failure with code 8 is not written to the error log.
    QTest::newRow("javascript") << 8 << jsBlocked << u"o Safari não deixou rodar JavaScript (Apple Events)"_s
                                << AutomationState::allowed() << false;
    QTest::newRow("other") << -2741 << u"Syntax\nerror"_s << u"erro -2741 ao falar com o Safari"_s
                           << AutomationState::allowed() << true;
}

void tst_SafariMediaProvider::tabListFailure()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(AutomationState, automation);
    QFETCH(bool, logged);

    SafariMediaProvider &p = make();
    serve({}, {});
    m_scripting->setReply(SafariScripts::listTabsScript(), failure(code, message));
    p.start();
    m_queue->runPending();
    QCOMPARE(p.statusLabel(), label);
    QCOMPARE(p.sources(), QList<MediaSource>());
    QCOMPARE(p.diagnosis().lastErrorCode, std::optional<qint64>(code));
    QCOMPARE(p.diagnosis().currentErrorCode, std::optional<qint64>(code));
    // Only the denied row checks the Automation state.
    if (code == -1743)
        QCOMPARE(p.diagnosis().automation, automation);
    const QStringList errors = OrviLog::shared().errors();
    QCOMPARE(!errors.isEmpty(), logged);
    if (logged)
        QVERIFY(errors.last().endsWith(u"[musica] ERRO Safari AppleScript falhou ("_s + QString::number(code)
            + u"): "_s + QString(message).replace(u'\n', u' ')));
}

void tst_SafariMediaProvider::tabListFailureLoggedOncePerRun()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, answer(playingSong)}});
    m_scripting->setReply(SafariScripts::listTabsScript(), failure(-2741, u"Bad"_s));
    p.start();
    // The failing list runs more than once in 4.5 s, yet it is logged a single time.
    m_queue->advance(4.5);
    QCOMPARE(OrviLog::shared().errors(),
        QStringList {u"0000-00-00 00:00:00 [musica] ERRO Safari AppleScript falhou (-2741): Bad"_s});
    m_scripting->setReply(
        SafariScripts::listTabsScript(), answer(tabList({{1, u"https://youtube.com/a"_s}})));
    // A good scan in between clears that memory, so the same failure afterwards is logged again.
    m_queue->advance(4.5);
    QCOMPARE(p.statusLabel(), u"ligado, 1 aba(s) com mídia"_s);
    m_scripting->setReply(SafariScripts::listTabsScript(), failure(-2741, u"Bad"_s));
    m_queue->advance(4.5);
    QCOMPARE(OrviLog::shared().errors(),
        (QStringList {u"0000-00-00 00:00:00 [musica] ERRO Safari AppleScript falhou (-2741): Bad"_s,
            u"0000-00-00 00:00:00 [musica] ERRO Safari AppleScript falhou (-2741): Bad"_s}));
}

void tst_SafariMediaProvider::stopDropsAScanInFlight()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, answer(playingSong)}});
    // With 1 s latency, a reply is still outstanding when stop() is called. Nothing that arrives
    // later may publish, change the status or restart scanning.
    m_scripting->setLatency(1);
    p.start();
    m_queue->advance(1);
    p.stop();
    m_queue->advance(10);
    QCOMPARE(p.sources(), QList<MediaSource>());
    QCOMPARE(p.statusLabel(), u"desligado"_s);
    QCOMPARE(m_changes, 0);
    QVERIFY(!p.isScanning());
}

void tst_SafariMediaProvider::commandSendsTheControlScript_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<MediaCommand>("command");
    QTest::addColumn<QString>("script");

    // Toggle is decided from the tab's last reading: a playing tab gets the pause script, and a
    // paused one gets play.
    QTest::newRow("toggle on a playing tab pauses")
        << 1 << MediaCommand::togglePlayPause << controlScript(MediaCommand::pause, u"youtube.com"_s, 1);
    QTest::newRow("toggle on a paused tab plays")
        << 2 << MediaCommand::togglePlayPause << controlScript(MediaCommand::play, u"soundcloud.com"_s, 2);
    QTest::newRow("next on the video site")
        << 1 << MediaCommand::next << controlScript(MediaCommand::next, u"youtube.com"_s, 1);
}

void tst_SafariMediaProvider::commandSendsTheControlScript()
{
    QFETCH(int, tab);
    QFETCH(MediaCommand, command);
    QFETCH(QString, script);

    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}, {2, u"https://soundcloud.com/b"_s}},
        {{1, answer(playingSong)}, {2, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    // Tab 2 played once, so it stays listed while paused.
    m_scripting->setReply(readScript(2), answer(pausedSong));
    m_queue->advance(4.5);
    m_scripting->setReply(script, answer(u"ok"_s));
    m_scripting->clearSent();

    std::optional<MediaControlResult> result;
    // Sources are in tab order here, so tab - 1 picks the id.
    p.perform(command, p.sources().at(tab - 1).id, [&](const MediaControlResult &r) { result = r; });
    m_queue->runPending();
    QCOMPARE(result, MediaControlResult::ok());
    QCOMPARE(m_scripting->sent(), QStringList {script});
    // 0.8 s after a successful command, a quick re-read sends the list script and then each tab
    // read.
    m_queue->advance(0.8);
    QCOMPARE(m_scripting->sent(),
        (QStringList {script, SafariScripts::listTabsScript(), readScript(1), readScript(2)}));
}

void tst_SafariMediaProvider::commandRefusedBeforeAnyScript_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<MediaCommand>("command");
    QTest::addColumn<bool>("running");
    QTest::addColumn<qint32>("automation");
    QTest::addColumn<MediaControlResult>("expected");

    const QString soundcloud = u"safari:7:2:soundcloud.com"_s;
    QTest::newRow("unknown id") << u"safari:9:9:youtube.com"_s << MediaCommand::pause << true << 0
                                << MediaControlResult::unsupported();
    // This host does not take next, so the command is refused as unsupported.
    QTest::newRow("next without next")
        << soundcloud << MediaCommand::next << true << 0 << MediaControlResult::unsupported();
    QTest::newRow("safari closed") << soundcloud << MediaCommand::play << false << 0
                                   << MediaControlResult::notRunning();
    // Status -1744 is the not-asked case. perform reports needsPermission without asking for it.
    QTest::newRow("never asked") << soundcloud << MediaCommand::play << true << -1744
                                 << MediaControlResult::needsPermission();
}

void tst_SafariMediaProvider::commandRefusedBeforeAnyScript()
{
    QFETCH(QString, id);
    QFETCH(MediaCommand, command);
    QFETCH(bool, running);
    QFETCH(qint32, automation);
    QFETCH(MediaControlResult, expected);

    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}, {2, u"https://soundcloud.com/b"_s}},
        {{1, answer(playingSong)}, {2, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    // Tab 2 played once, so it stays listed while paused.
    m_scripting->setReply(readScript(2), answer(pausedSong));
    m_queue->advance(4.5);
    m_scripting->setRunning(safari, running);
    m_scripting->setAutomationStatus(safari, automation);
    m_scripting->clearSent();

    std::optional<MediaControlResult> result;
    p.perform(command, id, [&](const MediaControlResult &r) { result = r; });
    // Each refusal is answered synchronously, before any queue turn. No script and no Automation
    // request goes out.
    QCOMPARE(result, expected);
    m_queue->runPending();
    QCOMPARE(m_scripting->sent(), QStringList());
    QCOMPARE(m_scripting->automationRequests(), QStringList());
}

void tst_SafariMediaProvider::commandScriptErrors_data()
{
    QTest::addColumn<ScriptReply>("reply");
    QTest::addColumn<MediaControlResult>("expected");

    QTest::newRow("denied") << failure(-1743, u"no"_s) << MediaControlResult::needsPermission();
    QTest::newRow("quit") << failure(-600, u"gone"_s) << MediaControlResult::notRunning();
    // A timeout, like any other error code, comes back as failed with its number.
    QTest::newRow("time-out") << failure(-1712, u"slow"_s) << MediaControlResult::failed(-1712);
    QTest::newRow("javascript off")
        << failure(8, jsBlocked)
        << MediaControlResult::blocked(
               u"ligue \"Permitir JavaScript de Apple Events\" no Safari (veja Ajustes > Avançado)"_s);
    QTest::newRow("other") << failure(-1728, u"no tab"_s) << MediaControlResult::failed(-1728);
    // A successful reply whose text is "mismatch" is treated as the tab having moved.
    QTest::newRow("moved") << answer(
        u"mismatch"_s) << MediaControlResult::blocked(u"a aba mudou de lugar; espere a próxima leitura"_s);
}

void tst_SafariMediaProvider::commandScriptErrors()
{
    QFETCH(ScriptReply, reply);
    QFETCH(MediaControlResult, expected);

    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    const QString script = controlScript(MediaCommand::pause, u"youtube.com"_s, 1);
    m_scripting->setReply(script, reply);
    m_scripting->clearSent();

    std::optional<MediaControlResult> result;
    p.perform(
        MediaCommand::pause, u"safari:7:1:youtube.com"_s, [&](const MediaControlResult &r) { result = r; });
    m_queue->runPending();
    QCOMPARE(result, expected);
    m_queue->advance(0.8);
    // Only a success brings the quick re-read.
    QCOMPARE(m_scripting->sent(), QStringList {script});
    QCOMPARE(p.statusLabel(), u"ligado, 1 aba(s) com mídia"_s);
}

void tst_SafariMediaProvider::playThatDoesNotStartAsksForAClick()
{
    SafariMediaProvider &p = make();
    serve({{2, u"https://soundcloud.com/b"_s}}, {{2, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    m_scripting->setReply(readScript(2), answer(pausedSong));
    m_queue->advance(4.5);
    // The play script succeeds, but the re-read 0.8 s later still shows the tab paused, so the
    // provider sets a notice asking for a click.
    m_scripting->setReply(controlScript(MediaCommand::play, u"soundcloud.com"_s, 2), answer(u"ok"_s));

    p.perform(MediaCommand::play, u"safari:7:2:soundcloud.com"_s, [](const MediaControlResult &) {});
    m_queue->advance(0.8);
    QCOMPARE(p.notice(),
        std::optional<QString>(
            u"O Safari ou o site não deixou tocar (pode ser bloqueio de autoplay). Toque na aba uma vez."_s));

    p.perform(MediaCommand::play, u"safari:7:2:soundcloud.com"_s, [](const MediaControlResult &) {});
    // This time the re-read shows playing, which updates the source and clears the notice.
    m_scripting->setReply(readScript(2), answer(uR"({"m":1,"p":true,"t":"Mixtape","a":""})"_s));
    m_queue->advance(0.8);
    QCOMPARE(p.sources().at(0).state, MediaPlaybackState::playing);
    QCOMPARE(p.notice(), std::nullopt);
}

void tst_SafariMediaProvider::requestWithSafariClosed()
{
    SafariMediaProvider &p = make();
    bool called = false;
    // With the browser closed, the callback runs at once with a notice and a log line. There is no
    // activation and no request.
    p.requestAutomation([&] { called = true; });
    QVERIFY(called);
    QCOMPARE(p.notice(),
        std::optional<QString>(u"Abra o Safari e tente de novo (o Orvi não abre o Safari sozinho)."_s));
    QCOMPARE(p.diagnosis().automation, AutomationState::appNotRunning());
    QCOMPARE(m_scripting->automationRequests(), QStringList());
    QCOMPARE(m_activations, 0);
    QVERIFY(OrviLog::shared().lines().last().endsWith(
        u"[musica] pedido de Automação Safari adiado: Safari fechado"_s));
}

void tst_SafariMediaProvider::requestAnswers_data()
{
    QTest::addColumn<qint32>("answer");
    QTest::addColumn<ScriptReply>("countWindows");
    QTest::addColumn<AutomationState>("state");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("status");

    // The count-windows reply is only consulted for answers other than allowed or denied. These
    // rows never reach it.
    const ScriptReply none = failure(-1, u"unused"_s);
    QTest::newRow("allowed") << 0 << none << AutomationState::allowed()
                             << u"pedido de Automação Safari: permitido (0)"_s
                             << u"ligado, 1 aba(s) com mídia"_s;
    QTest::newRow("denied") << -1743 << none << AutomationState::denied()
                            << u"pedido de Automação Safari: NEGADO pelo usuário (-1743)"_s
                            << u"Automação do Safari negada"_s;
    QTest::newRow("not asked, script works")
        << -1744 << answer(u"2"_s) << AutomationState::allowed()
        << u"pedido de Automação Safari: ainda não perguntado (-1744); count windows: permitida"_s
        << u"falta liberar a Automação do Safari"_s;
    QTest::newRow("odd code, script denied")
        << -50 << failure(-1743, u"no"_s) << AutomationState::denied()
        << u"pedido de Automação Safari: código -50; count windows: NEGADA (-1743)"_s
        << u"erro -50 ao falar com o Safari"_s;
}

void tst_SafariMediaProvider::requestAnswers()
{
    QFETCH(qint32, answer);
    QFETCH(ScriptReply, countWindows);
    QFETCH(AutomationState, state);
    QFETCH(QString, logged);

    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, ::answer(playingSong)}});
    // Not asked at start, so the first scans can't read tabs. The request will answer with the
    // row's code.
    m_scripting->setAutomationStatus(safari, -1744);
    m_scripting->setRequestAnswer(safari, answer);
    m_scripting->setReply(SafariScripts::countWindowsScript(), countWindows);
    p.start();
    m_queue->runPending();

    bool called = false;
    p.requestAutomation([&] { called = true; });
    // The activation hook runs before the request. The callback only runs after the queue turn.
    QCOMPARE(m_activations, 1);
    m_queue->runPending();
    QVERIFY(called);
    QCOMPARE(m_scripting->automationRequests(), QStringList {safari});
    QVERIFY2(OrviLog::shared().lines().contains(u"0000-00-00 00:00:00 [musica] "_s + logged),
        qPrintable(OrviLog::shared().lines().join(u'\n')));
    QCOMPARE(p.notice(), std::nullopt);
    if (answer == 0)
        QCOMPARE(p.diagnosis().automation, state);
    else if (answer == -1743)
        QCOMPARE(p.statusLabel(), u"Automação do Safari negada"_s);
}

void tst_SafariMediaProvider::optInOnAndOff()
{
    SafariMediaProvider &p = make(false);
    serve({{1, u"https://youtube.com/a"_s}}, {{1, answer(playingSong)}});
    p.start();
    // Turning the opt-in on stores it and immediately asks for Automation once.
    p.setEnabled(true);
    QCOMPARE(m_defaults->value(SafariMediaProvider::enabledKey), QVariant(true));
    QCOMPARE(m_scripting->automationRequests(), QStringList {safari});
    m_queue->runPending();
    QCOMPARE(p.sources().size(), 1);
    QVERIFY(p.isScanning());

    p.runTest();
    m_queue->runPending();
    QVERIFY(!p.testResultText().isEmpty());
    // Turning it off stores false, clears the sources, test result and notice, stops scanning and
    // logs the change.
    p.setEnabled(false);
    QCOMPARE(m_defaults->value(SafariMediaProvider::enabledKey), QVariant(false));
    QCOMPARE(p.sources(), QList<MediaSource>());
    QCOMPARE(p.testResult(), std::nullopt);
    QCOMPARE(p.notice(), std::nullopt);
    QCOMPARE(p.statusLabel(), u"desligado"_s);
    QVERIFY(!p.isScanning());
    QVERIFY(OrviLog::shared().lines().last().endsWith(u"[musica] fonte Safari desligada"_s));
}

void tst_SafariMediaProvider::hostsAreStoredAsParsed()
{
    SafariMediaProvider &p = make();
    QCOMPARE(p.hostsText(),
        u"youtube.com\nmusic.youtube.com\nopen.spotify.com\nsoundcloud.com\ndeezer.com\nbandcamp.com"_s);
    // Commas, semicolons and newlines separate entries. The URL is reduced to its lower-case host
    // without www, the repeated vimeo.com is merged, and the non-host and empty entries are
    // dropped.
    p.setHostsText(u"https://www.Vimeo.com/x, vimeo.com; not a host!\n\nradio.example.org"_s);
    QCOMPARE(p.hostsText(), u"vimeo.com\nradio.example.org"_s);
    QCOMPARE(m_defaults->value(SafariMediaProvider::hostsKey), QVariant(u"vimeo.com\nradio.example.org"_s));

    // A new provider on the same defaults reads the stored list back.
    SafariMediaProvider again(*m_defaults, *m_scripting, *m_queue, *m_clock);
    QCOMPARE(again.hostsText(), u"vimeo.com\nradio.example.org"_s);
}

void tst_SafariMediaProvider::testRunsOnceAndClearsTheLatch()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, failure(8, jsBlocked)}});
    p.start();
    m_queue->runPending();
    QVERIFY(p.isJavaScriptLatched());

    m_scripting->setReply(readScript(1), answer(playingSong));
    p.runTest();
    // A second call while a test is running is ignored, so only one Automation request is made.
    p.runTest();
    QVERIFY(p.isTesting());
    QCOMPARE(p.testResultText(), u"Testando…"_s);
    m_queue->runPending();
    QCOMPARE(m_scripting->automationRequests(), QStringList {safari});
    QVERIFY(!p.isTesting());
    // A successful test clears the latch, so the next periodic scan sends scripts again.
    QVERIFY(!p.isJavaScriptLatched());
    QVERIFY2(p.testResultText().startsWith(u"Safari OK: 1 aba(s) com mídia na lista.\n"
                                           "Opt-in (Ajustes > Música > Avançado): LIGADO\n"_s),
        qPrintable(p.testResultText()));

    m_scripting->clearSent();
    m_queue->advance(4.5);
    QCOMPARE(m_scripting->sent(), (QStringList {SafariScripts::listTabsScript(), readScript(1)}));
}

void tst_SafariMediaProvider::testWithTheOptInOff()
{
    SafariMediaProvider &p = make(false);
    // With the opt-in off, the test only explains that the option must be turned on. It makes no
    // request.
    p.runTest();
    QCOMPARE(p.testResultText(),
        u"Ligue a opção do Safari acima antes de testar (ela está desligada por padrão)."_s);
    QVERIFY(!p.isTesting());
    QCOMPARE(m_scripting->automationRequests(), QStringList());
}

void tst_SafariMediaProvider::candidatesSummaryAndSection()
{
    SafariMediaProvider &p = make();
    serve({{1, u"https://youtube.com/a"_s}}, {{1, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    // Each candidate holds the window, the tab index and the title.
    QCOMPARE(p.tabCandidates(), (QList<SafariTabCandidate> {{7, 1, u"Canção"_s}}));
    QCOMPARE(p.summary(),
        u"fonte Safari: ligado, 1 aba(s) com mídia, 6 host(s) permitido(s), 1 aba(s) listada(s)"_s);
    const DiagnosticsSection section = p.diagnosticSection();
    QCOMPARE(section.title, u"Safari (fonte opcional)"_s);
    QCOMPARE(section.lines.at(0), u"Opt-in (Ajustes > Música > Avançado): LIGADO"_s);
    // The line positions in the section are fixed. The diagnostics text relies on that order.
    QCOMPARE(section.lines.at(4), u"Janelas: 1; abas lidas: 1; em sites permitidos: 1 (lidas por JS: 1)"_s);
    QCOMPARE(section.lines.at(7), u"Última varredura: 12:00:00"_s);
    QCOMPARE(section.lines.at(9),
        u"Sites permitidos: youtube.com, music.youtube.com, open.spotify.com, soundcloud.com, deezer.com, bandcamp.com"_s);
    QVERIFY(section.lines.at(10).startsWith(u"Passo a passo: "_s));
}

void tst_SafariMediaProvider::sourcesModelMergesAndRoutesTabs()
{
    SafariMediaProvider &p = make();
    MediaSourcesModel model;
    model.setSafari(&p);
    serve({{1, u"https://youtube.com/a"_s}, {2, u"https://soundcloud.com/b"_s}},
        {{1, answer(playingSong)}, {2, answer(playingSong)}});
    p.start();
    m_queue->runPending();
    // Tab 2 played once, so it stays listed while paused.
    m_scripting->setReply(readScript(2), answer(pausedSong));
    m_queue->advance(4.5);
    // The playing tab comes first in the ordered list. The paused one is listed under others.
    QCOMPARE(model.list().ordered.size(), 2);
    QCOMPARE(model.list().ordered.at(0).id, u"safari:7:1:youtube.com"_s);
    QVERIFY(model.hasOthers());
    QCOMPARE(model.others()->rowCount(), 1);
    QCOMPARE(model.others()->index(0, 0).data(MediaSourcesModel::IdRole),
        QVariant(u"safari:7:2:soundcloud.com"_s));

    // Automation drops back to not asked, so perform shows a notice naming the tab and makes one
    // request.
    m_scripting->setAutomationStatus(safari, -1744);
    model.perform(MediaSourcesModel::Command::TogglePlayPause, u"safari:7:2:soundcloud.com"_s);
    QCOMPARE(model.shownNotice(),
        u"Para controlar o Safari · soundcloud.com, libere a Automação e toque de novo."_s);
    QCOMPARE(m_scripting->automationRequests(), QStringList {safari});
    QVERIFY(model.summary().endsWith(
        u"; fonte Safari: ligado, 2 aba(s) com mídia, 6 host(s) permitido(s), 2 aba(s) listada(s)"_s));

    // Next on a host that doesn't take it produces the unsupported notice.
    model.perform(MediaSourcesModel::Command::Next, u"safari:7:2:soundcloud.com"_s);
    QCOMPARE(model.shownNotice(), u"Safari · soundcloud.com não aceita esse comando."_s);
}

QTEST_GUILESS_MAIN(tst_SafariMediaProvider)
#include "tst_SafariMediaProvider.moc"
