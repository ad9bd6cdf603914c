/*
 * Runs MusicAppOpener against a simulated launcher, workspace, scripting and main queue. For each
 * action it checks which calls reach the launcher, whether the completion callback runs, and the
 * diagnostic line built from the opener's last record. init rebuilds every simulated dependency
 * before the opener that refers to them. The Safari test drains the queue because scripting
 * replies are delivered through it.
 */
#include "app/Music/MusicAppOpener.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPlayerLauncher.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString spotify = u"com.spotify.client"_s;
const QString safari = u"com.apple.Safari"_s;
using Raise = PlayerLauncher::Raise;
} // namespace

class tst_MusicAppOpener : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void activation_data();
    void activation();
    void nothingToOpenLeavesThePanelOpen();
    void safariTabBringsSafariForward_data();
    void safariTabBringsSafariForward();

private:
    // Shared by every test instead of being rebuilt in init. No test here advances it, so every
    // expected line carries the same time.
    SimClock m_clock {QDateTime(QDate(2026, 5, 2), QTime(9, 5, 3), Qt::UTC)};
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimScripting> m_scripting;
    std::unique_ptr<SimPlayerLauncher> m_launcher;
    std::unique_ptr<SimWorkspace> m_workspace;
    std::unique_ptr<MusicAppOpener> m_opener;
};

void tst_MusicAppOpener::init()
{
    // The log is global. Clearing it lets the activation test read its first line as the opener's
    // own message.
    OrviLog::shared().clear();
    m_launcher = std::make_unique<SimPlayerLauncher>();
    m_workspace = std::make_unique<SimWorkspace>();
    // The front application is this process's own pid, so every record outside the Safari test
    // reports the app itself as active.
    m_workspace->setFrontApplication(RunningApplication {m_workspace->ownPid(), u"orvi"_s});
    // Built before scripting, which takes the queue by reference and delivers its replies through
    // it.
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    // Created last, after the launcher, workspace and clock it takes by reference and the
    // scripting simulator it takes by pointer.
    m_opener = std::make_unique<MusicAppOpener>(*m_launcher, *m_workspace, m_clock, m_scripting.get());
}

// Each row chooses which launcher paths have an entry, then lists the expected calls and the
// diagnostic line. Rows with a desktop entry expect the label Workspace.openApplication, and rows
// without one expect Workspace.activateRunning, whatever the raise step answered.
void tst_MusicAppOpener::activation_data()
{
    QTest::addColumn<std::optional<Raise>>("raise");
    QTest::addColumn<bool>("desktopEntry");
    QTest::addColumn<std::optional<QString>>("launchFailure");
    QTest::addColumn<std::optional<bool>>("running");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("line");
    const QString head = u"Capa (último clique): 09:05:03 · com.spotify.client · "_s;
    // A raise that succeeds ends the chain, so only the raise call is recorded. The method label
    // still follows the desktop-entry column.
    QTest::newRow("raised by its media service")
        << std::optional(Raise {Raise::Kind::raised, {}}) << true << std::optional<QString>()
        << std::optional<bool>() << QStringList {u"raise com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · ok"_s;
    // A failed raise also stops there, and its error name is copied after the error marker.
    QTest::newRow("raise refused by the service")
        << std::optional(Raise {Raise::Kind::failed, u"org.freedesktop.DBus.Error.NoReply"_s}) << true
        << std::optional<QString>() << std::optional<bool>() << QStringList {u"raise com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · erro: org.freedesktop.DBus.Error.NoReply"_s;
    // With no raise entry the opener falls through to launching from the desktop entry, and the
    // launch failure text of the next row becomes the record's error.
    QTest::newRow("started from its desktop entry")
        << std::optional<Raise>() << true << std::optional<QString>() << std::optional<bool>()
        << QStringList {u"raise com.spotify.client"_s, u"launch com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · ok"_s;
    QTest::newRow("desktop entry fails to start")
        << std::optional<Raise>() << true << std::optional(u"programa não encontrado"_s)
        << std::optional<bool>()
        << QStringList {u"raise com.spotify.client"_s, u"launch com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · erro: programa não encontrado"_s;
    // Without a desktop entry it activates a running instance. A true entry gives ok, a false one
    // a refusal, and no entry a not-found error.
    QTest::newRow("running instance activated")
        << std::optional<Raise>() << false << std::optional<QString>() << std::optional(true)
        << QStringList {u"raise com.spotify.client"_s, u"activate com.spotify.client"_s}
        << head + u"Workspace.activateRunning · Orvi ativo · ok"_s;
    QTest::newRow("running instance refuses")
        << std::optional<Raise>() << false << std::optional<QString>() << std::optional(false)
        << QStringList {u"raise com.spotify.client"_s, u"activate com.spotify.client"_s}
        << head + u"Workspace.activateRunning · Orvi ativo · erro: activate recusado"_s;
    QTest::newRow("not found") << std::optional<Raise>() << false << std::optional<QString>()
                               << std::optional<bool>()
                               << QStringList {u"raise com.spotify.client"_s,
                                      u"activate com.spotify.client"_s}
                               << head
            + u"Workspace.activateRunning · Orvi ativo · erro: app não encontrado"_s;
}

void tst_MusicAppOpener::activation()
{
    QFETCH(std::optional<Raise>, raise);
    QFETCH(bool, desktopEntry);
    QFETCH(std::optional<QString>, launchFailure);
    QFETCH(std::optional<bool>, running);
    QFETCH(QStringList, calls);
    QFETCH(QString, line);
    // Each column fills only its own simulator map, so an absent optional leaves that path with no
    // entry at all, which differs from a false one.
    if (raise)
        m_launcher->raises.insert(spotify, *raise);
    if (desktopEntry)
        m_launcher->desktopEntries.insert(spotify);
    if (launchFailure)
        m_launcher->launchFailures.insert(spotify, launchFailure);
    if (running)
        m_launcher->running.insert(spotify, *running);
    int done = 0;
    m_opener->perform(MusicOpenAction::activateApp(spotify), [&] { ++done; });
    // The completion runs exactly once in every row, the failing ones included.
    QCOMPARE(done, 1);
    QCOMPARE(m_launcher->calls, calls);
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()), line);
    // init cleared the log, so the first line is the one the opener writes as it starts opening.
    QVERIFY(OrviLog::shared().lines().first().endsWith(u"[musica] clique na capa: abrindo Spotify"_s));
}

void tst_MusicAppOpener::nothingToOpenLeavesThePanelOpen()
{
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()),
        u"Capa (último clique): nenhum clique desde que o Orvi abriu"_s);
    bool done = false;
    // A none action calls nothing on the launcher and never invokes the completion. It still
    // replaces the placeholder record with one that carries an error.
    m_opener->perform(MusicOpenAction::none(), [&] { done = true; });
    QVERIFY(!done);
    QVERIFY(m_launcher->calls.isEmpty());
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()),
        u"Capa (último clique): 09:05:03 · nenhum · nenhum · Orvi ativo · erro: sem fonte"_s);
}

void tst_MusicAppOpener::safariTabBringsSafariForward_data()
{
    // Status 0 sends the focus script. The -1744 and -1743 rows, named never asked and denied,
    // send nothing, and the test also requires that no automation prompt is requested.
    QTest::addColumn<bool>("safariRuns");
    QTest::addColumn<qint32>("automation");
    QTest::addColumn<std::optional<int>>("scriptError");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("logged");
    // The expected script for focusSafariTab(3, 2) selects window id 3, makes its tab 2 current,
    // moves the window to index 1 and activates the application, all inside a 4-second timeout.
    const QString focus = u"tell application id \"com.apple.Safari\"\n"
                          u"    with timeout of 4 seconds\n"
                          u"        set w to window id 3\n"
                          u"        set current tab of w to tab 2 of w\n"
                          u"        set index of w to 1\n"
                          u"        activate\n"
                          u"    end timeout\n"
                          u"end tell"_s;
    QTest::newRow("allowed: the tab is chosen")
        << true << 0 << std::optional<int>() << QStringList {focus} << QStringList();
    // A script error is logged with its code, and the opener still only activates the application.
    QTest::newRow("script fails: only Safari comes forward")
        << true << 0 << std::optional(-1728) << QStringList {focus}
        << QStringList {u"[musica] abrir aba do Safari falhou (-1728); só ativando o Safari"_s};
    QTest::newRow("never asked: no script, no prompt")
        << true << -1744 << std::optional<int>() << QStringList() << QStringList();
    QTest::newRow("denied: no script")
        << true << -1743 << std::optional<int>() << QStringList() << QStringList();
    QTest::newRow("not running: no script")
        << false << 0 << std::optional<int>() << QStringList() << QStringList();
}

void tst_MusicAppOpener::safariTabBringsSafariForward()
{
    QFETCH(bool, safariRuns);
    QFETCH(qint32, automation);
    QFETCH(std::optional<int>, scriptError);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, logged);
    m_scripting->setRunning(safari, safariRuns);
    m_scripting->setAutomationStatus(safari, automation);
    // Every script gets this reply: an error carrying the row's code, or an empty result.
    m_scripting->setFallback(scriptError
            ? ScriptReply {ScriptReply::Kind::error, {}, scriptError, u"não achei"_s}
            : ScriptReply {ScriptReply::Kind::result, u""_s});
    // Another pid is in front, so the record reports the app itself as not active.
    m_workspace->setFrontApplication(RunningApplication {77, u"firefox"_s});
    // With the application marked running for the launcher, activation ends in ok in every row.
    m_launcher->running.insert(safari, true);
    int done = 0;
    m_opener->perform(MusicOpenAction::focusSafariTab(3, 2), [&] { ++done; });
    // Without draining the queue, the script outcome and its log line would never arrive.
    m_queue->runPending();
    QCOMPARE(done, 1);
    QCOMPARE(m_scripting->sent(), sent);
    QCOMPARE(m_scripting->automationRequests(), QStringList());
    // The launcher calls are the same in every row; only the scripting side differs.
    QCOMPARE(m_launcher->calls, (QStringList {u"raise com.apple.Safari"_s, u"activate com.apple.Safari"_s}));
    QStringList tabLines;
    // section(' ', 2) keeps the text from the third space-separated field on, dropping the prefix
    // the log writes before each message.
    for (const QString &line : OrviLog::shared().lines().filter(u"abrir aba"_s))
        tabLines.append(line.section(u' ', 2));
    QCOMPARE(tabLines, logged);
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()),
        u"Capa (último clique): 09:05:03 · com.apple.Safari · Workspace.activateRunning · Orvi não ativo · ok"_s);
}

QTEST_GUILESS_MAIN(tst_MusicAppOpener)
#include "tst_MusicAppOpener.moc"
