#include "app/Music/MusicAppOpener.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimPlayerLauncher.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString spotify = u"com.spotify.client"_s;
using Raise = PlayerLauncher::Raise;
} // namespace

class tst_MusicAppOpener : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void activation_data();
    void activation();
    void nothingToOpenLeavesThePanelOpen();
    void safariTabBringsSafariForward();

private:
    SimClock m_clock {QDateTime(QDate(2026, 5, 2), QTime(9, 5, 3), Qt::UTC)};
    std::unique_ptr<SimPlayerLauncher> m_launcher;
    std::unique_ptr<SimWorkspace> m_workspace;
    std::unique_ptr<MusicAppOpener> m_opener;
};

void tst_MusicAppOpener::init()
{
    OrviLog::shared().clear();
    m_launcher = std::make_unique<SimPlayerLauncher>();
    m_workspace = std::make_unique<SimWorkspace>();
    m_workspace->setFrontApplication(RunningApplication {m_workspace->ownPid(), u"orvi"_s});
    m_opener = std::make_unique<MusicAppOpener>(*m_launcher, *m_workspace, m_clock);
}

void tst_MusicAppOpener::activation_data()
{
    QTest::addColumn<std::optional<Raise>>("raise");
    QTest::addColumn<bool>("desktopEntry");
    QTest::addColumn<std::optional<QString>>("launchFailure");
    QTest::addColumn<std::optional<bool>>("running");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("line");
    const QString head = u"Capa (último clique): 09:05:03 · com.spotify.client · "_s;
    QTest::newRow("raised by its media service")
        << std::optional(Raise {Raise::Kind::raised, {}}) << true << std::optional<QString>()
        << std::optional<bool>() << QStringList {u"raise com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · ok"_s;
    QTest::newRow("raise refused by the service")
        << std::optional(Raise {Raise::Kind::failed, u"org.freedesktop.DBus.Error.NoReply"_s}) << true
        << std::optional<QString>() << std::optional<bool>() << QStringList {u"raise com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · erro: org.freedesktop.DBus.Error.NoReply"_s;
    QTest::newRow("started from its desktop entry")
        << std::optional<Raise>() << true << std::optional<QString>() << std::optional<bool>()
        << QStringList {u"raise com.spotify.client"_s, u"launch com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · ok"_s;
    QTest::newRow("desktop entry fails to start")
        << std::optional<Raise>() << true << std::optional(u"programa não encontrado"_s)
        << std::optional<bool>()
        << QStringList {u"raise com.spotify.client"_s, u"launch com.spotify.client"_s}
        << head + u"Workspace.openApplication · Orvi ativo · erro: programa não encontrado"_s;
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
    QCOMPARE(done, 1);
    QCOMPARE(m_launcher->calls, calls);
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()), line);
    QVERIFY(OrviLog::shared().lines().first().endsWith(u"[musica] clique na capa: abrindo Spotify"_s));
}

void tst_MusicAppOpener::nothingToOpenLeavesThePanelOpen()
{
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()),
        u"Capa (último clique): nenhum clique desde que o Orvi abriu"_s);
    bool done = false;
    m_opener->perform(MusicOpenAction::none(), [&] { done = true; });
    QVERIFY(!done);
    QVERIFY(m_launcher->calls.isEmpty());
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()),
        u"Capa (último clique): 09:05:03 · nenhum · nenhum · Orvi ativo · erro: sem fonte"_s);
}

void tst_MusicAppOpener::safariTabBringsSafariForward()
{
    m_workspace->setFrontApplication(RunningApplication {77, u"firefox"_s});
    m_launcher->running.insert(u"com.apple.Safari"_s, true);
    int done = 0;
    m_opener->perform(MusicOpenAction::focusSafariTab(3, 2), [&] { ++done; });
    QCOMPARE(done, 1);
    QCOMPARE(CoverOpenRecord::diagnosticLine(m_opener->lastRecord(), QTimeZone::utc()),
        u"Capa (último clique): 09:05:03 · com.apple.Safari · Workspace.activateRunning · Orvi não ativo · ok"_s);
}

QTEST_GUILESS_MAIN(tst_MusicAppOpener)
#include "tst_MusicAppOpener.moc"
