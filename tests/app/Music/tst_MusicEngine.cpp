/*
 * Runs MusicModel as the music engine over simulated scripting, clock, main queue and permissions,
 * plus a fake system Now Playing feed. The tests check what it reads from players, which source it
 * features, which scripts it sends and what it logs. Players reach it two ways: replies to query
 * scripts, which arrive only when the queue runs, and notifications, which apply at once.
 * QAbstractItemModelTester checks every change of the sources list against Qt's model rules. Tests
 * step time with the queue to reach the re-read, poll and seek-hold delays.
 */
#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "app/Music/MusicModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScripting.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registered so ScriptReply and AutomationState can serve as data columns.
Q_DECLARE_METATYPE(orvi::ScriptReply)
Q_DECLARE_METATYPE(orvi::AutomationState)

namespace {

const QString spotify = u"com.spotify.client"_s;
const QString music = u"com.apple.Music"_s;

// The query and command texts as the players receive them.
const QString spotifyQueryMarker = u"tell application id \"com.spotify.client\"\n"_s;
const QString musicQueryMarker = u"tell application id \"com.apple.Music\"\n"_s;

// Builds a query reply with fields joined by 0x1F: state, title, artist, album, duration in
// milliseconds, position, track id and cover URL. Duration 200000 and position "12,5" are read as
// 200.0 s and 12.5 s, so a decimal comma is accepted.
QString reply(const QString &state, const QString &title, const QString &position)
{
    const QChar us(0x1F);
    return state + us + title + us + u"Adele"_s + us + u"25"_s + us + u"200000"_s + us + position + us
        + u"spotify:track:abc"_s + us + u"https://i.scdn.co/image/ab67"_s;
}

ScriptReply text(const QString &value)
{
    return {ScriptReply::Kind::result, value, {}, {}};
}

ScriptReply failure(int code, const QString &message)
{
    return {ScriptReply::Kind::error, {}, code, message};
}

// A notification payload. Its position of 10.0 is what seekRefusals finds unchanged after the
// refused seeks.
QVariantMap spotifyPayload(const QString &title, const QString &state)
{
    return {{u"Name"_s, title}, {u"Artist"_s, u"Adele"_s}, {u"Player State"_s, state},
        {u"Duration"_s, 200000.0}, {u"Playback Position"_s, 10.0}};
}

// Uses Total Time where the other payload uses Duration, and carries no position.
QVariantMap musicPayload(const QString &title, const QString &state)
{
    return {{u"Name"_s, title}, {u"Artist"_s, u"Elis"_s}, {u"Player State"_s, state},
        {u"Total Time"_s, 180000.0}};
}

// The system feed, set by the test.
class FakeSystemFeed final : public SystemNowPlayingSource {
public:
    void start() override { ++starts; }
    // Stopping clears the state and notifies, just as reporting nothing would.
    void stop() override
    {
        ++stops;
        state.reset();
        if (onChange)
            onChange();
    }
    std::optional<SystemNowPlayingState> current() const override { return state; }
    // Sends never fail and no notice is ever given.
    int sendFailures() const override { return 0; }
    void sendPlayPause() override { ++playPauses; }
    std::optional<QString> notice(bool) const override { return std::nullopt; }
    QString summary() const override { return QStringLiteral("sistema: teste"); }

    void report(std::optional<SystemNowPlayingState> next)
    {
        state = std::move(next);
        if (onChange)
            onChange();
    }

    // Holds whatever the test last reported and hands it to the model through onChange. The
    // counters show how often the model started, stopped or toggled the feed.
    std::optional<SystemNowPlayingState> state;
    int starts = 0, stops = 0, playPauses = 0;
};

SystemNowPlayingState systemState(const QString &bundleID, const QString &title, bool playing)
{
    SystemNowPlayingState s;
    s.bundleID = bundleID;
    s.title = title;
    s.artist = u"Alguém"_s;
    s.isPlaying = playing;
    return s;
}

} // namespace

class tst_MusicEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startReadsARunningAllowedPlayer();
    void notificationWithoutAutomationRunsNoScript();
    void election_data();
    void election();
    void systemCopyOfANativePlayerIsDropped();
    void otherApplicationOnTheSystemFeedIsFeatured();
    void pollFollowsTheRunningPlayers();
    void queryFailuresAreLoggedOncePerCode();
    void stoppedReplyRemovesTheTrack();
    void repliesOlderThanAStopAreDropped();
    void transport_data();
    void transport();
    void sourceRowsRouteCommands_data();
    void sourceRowsRouteCommands();
    void seekShowsTheTargetAndHoldsStaleReports();
    void failedSeekRestoresThePosition_data();
    void failedSeekRestoresThePosition();
    void seekRefusals();
    void automationRequest_data();
    void automationRequest();
    void stopClearsTheTrackButKeepsProbes();

private:
    void runningAndAllowed(const QString &bundleID);

    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimScripting> m_scripting;
    std::unique_ptr<SimPermissions> m_permissions;
    std::unique_ptr<FakeSystemFeed> m_system;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<MusicModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_MusicEngine::init()
{
    OrviLog::shared().clear();
    m_clock = std::make_unique<SimClock>();
    // Built in dependency order: the clock, then the queue that reads it, then scripting, which
    // delivers through the queue.
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_permissions = std::make_unique<SimPermissions>();
    m_system = std::make_unique<FakeSystemFeed>();
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_model = std::make_unique<MusicModel>(
        *m_defaults, MusicPorts {*m_scripting, *m_queue, *m_clock, *m_permissions, m_system.get()});
    // Watches the sources model for the whole test and fails it on any inconsistent signal or
    // index.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model->sources(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_MusicEngine::cleanup()
{
    // Removed first because it still observes the model's sources.
    m_tester.reset();
    m_model.reset();
}

void tst_MusicEngine::runningAndAllowed(const QString &bundleID)
{
    // Status 0 is the allowed state, as the probe check in startReadsARunningAllowedPlayer
    // confirms.
    m_scripting->setRunning(bundleID, true);
    m_scripting->setAutomationStatus(bundleID, 0);
}

void tst_MusicEngine::startReadsARunningAllowedPlayer()
{
    runningAndAllowed(spotify);
    m_scripting->setReply(
        PlayerQueryScripts::query(spotify), text(reply(u"playing"_s, u"Hello"_s, u"12,5"_s)));
    // start starts the feed and sends the query at once, but the reply waits for the queue.
    m_model->start();
    QCOMPARE(m_system->starts, 1);
    QVERIFY(!m_model->hasTrack()); // the reply comes on a later turn
    m_queue->runPending();

    // A single query; polling is on, but its first tick comes later.
    QCOMPARE(m_scripting->sent(), QStringList {PlayerQueryScripts::query(spotify)});
    QCOMPARE(m_model->trackTitle(), u"Hello"_s);
    QVERIFY(m_model->isPlaying());
    QCOMPARE(m_model->track()->duration, 200.0);
    QCOMPARE(m_model->track()->elapsedAtReference, 12.5);
    QCOMPARE(m_model->track()->trackID, u"spotify:track:abc"_s);
    QCOMPARE(m_model->feedSourceText(), u"consulta ao Spotify"_s);
    QVERIFY(m_model->canControl());
    QCOMPARE(m_model->probe(spotify).lastScript, ScriptResult::success());
    QCOMPARE(m_model->probe(spotify).automation, AutomationState::allowed());
    QVERIFY(m_model->isPolling());

    const QModelIndex row = m_model->sources()->index(0);
    QCOMPARE(m_model->sources()->rowCount(), 1);
    QCOMPARE(row.data(MediaSourcesModel::KindRole).value<MediaSourcesModel::Kind>(),
        MediaSourcesModel::Kind::Spotify);
    QCOMPARE(row.data(MediaSourcesModel::OriginRole).toString(), u"Spotify"_s);
    QCOMPARE(row.data(MediaSourcesModel::StateRole).value<MediaSourcesModel::State>(),
        MediaSourcesModel::State::Playing);
}

void tst_MusicEngine::notificationWithoutAutomationRunsNoScript()
{
    // Started before the player runs and with no automation status set, so the probe stays at not
    // asked.
    m_model->start();
    m_scripting->setRunning(spotify, true);
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Playing"_s));
    m_queue->runPending();

    // A notification never triggers a script; the track comes straight from the payload.
    QVERIFY(m_scripting->sent().isEmpty());
    const PlayerProbe probe = m_model->probe(spotify);
    QVERIFY(probe.isRunning);
    QCOMPARE(probe.automation, AutomationState::notAsked());
    // The keys come back sorted, as QVariantMap keeps them.
    QCOMPARE(probe.lastNotificationKeys,
        (QStringList {u"Artist"_s, u"Duration"_s, u"Name"_s, u"Playback Position"_s, u"Player State"_s}));
    QCOMPARE(probe.lastNotificationAt, m_clock->now());
    QCOMPARE(m_model->trackTitle(), u"Hello"_s);
    QCOMPARE(m_model->feedSourceText(), u"notificação do Spotify"_s);
    // A running player without automation is reported as lacking permission.
    QCOMPARE(m_model->playersLackingPermission().size(), 1);
    QCOMPARE(m_model->playersLackingPermission().first().bundleID, spotify);
}

void tst_MusicEngine::election_data()
{
    QTest::addColumn<bool>("spotifyPlaying");
    QTest::addColumn<bool>("musicPlaying");
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<QString>("featured");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("the playing one leads")
        << true << false << QString() << u"Hello"_s << QStringList {spotify, music};
    QTest::newRow("music playing") << false << true << QString() << u"Águas de Março"_s
                                   << QStringList {music, spotify};
    QTest::newRow("pinned paused music leads")
        << true << false << music << u"Águas de Março"_s << QStringList {music, spotify};
    // Neither plays, so the player that notified first leads; the clock step below puts spotify
    // one second ahead.
    QTest::newRow("both paused: first seen")
        << false << false << QString() << u"Hello"_s << QStringList {spotify, music};
}

void tst_MusicEngine::election()
{
    QFETCH(bool, spotifyPlaying);
    QFETCH(bool, musicPlaying);
    QFETCH(QString, pinned);
    QFETCH(QString, featured);
    QFETCH(QStringList, order);
    m_model->start();
    m_scripting->notify(u"com.spotify.client.PlaybackStateChanged"_s,
        spotifyPayload(u"Hello"_s, spotifyPlaying ? u"Playing"_s : u"Paused"_s));
    m_clock->advance(1);
    m_scripting->notify(u"com.apple.Music.playerInfo"_s,
        musicPayload(u"Águas de Março"_s, musicPlaying ? u"Playing"_s : u"Paused"_s));
    // promote pins the given source as the lead even while it is paused.
    if (!pinned.isEmpty())
        m_model->sources()->promote(pinned);

    QCOMPARE(m_model->trackTitle(), featured);
    QCOMPARE(m_model->feedSourceText(),
        featured == u"Hello"_s ? u"notificação do Spotify"_s : u"notificação da Música"_s);
    QStringList ids;
    for (int row = 0; row < m_model->sources()->rowCount(); ++row)
        ids.append(m_model->sources()->index(row).data(MediaSourcesModel::IdRole).toString());
    QCOMPARE(ids, order);
    QCOMPARE(m_model->sources()->isPinned(), !pinned.isEmpty());

    // Unpinning hands the lead back to the order of play.
    if (!pinned.isEmpty()) {
        // Promoting the pinned source again unpins it. In the only pinned row spotify is playing,
        // so its track returns.
        m_model->sources()->promote(pinned);
        QCOMPARE(m_model->trackTitle(), u"Hello"_s);
    }
}

void tst_MusicEngine::systemCopyOfANativePlayerIsDropped()
{
    m_model->start();
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Paused"_s));
    // The feed claims the same bundle is playing while the native report says paused.
    m_system->report(systemState(spotify, u"Hello"_s, true));
    QCOMPARE(m_model->sources()->rowCount(), 1);
    QCOMPARE(m_model->sources()->index(0).data(MediaSourcesModel::IdRole).toString(), spotify);
    QCOMPARE(m_model->feedSourceText(), u"notificação do Spotify"_s);
    QVERIFY(!m_model->isPlaying()); // the feed's playing copy never wins over the native report

    // With the native source gone the copy still stays out: Spotify is only ever its own source.
    m_scripting->quit(spotify);
    // After quit the feed's copy still does not appear, so neither rows nor a track remain.
    QCOMPARE(m_model->sources()->rowCount(), 0);
    QVERIFY(!m_model->hasTrack());
}

void tst_MusicEngine::otherApplicationOnTheSystemFeedIsFeatured()
{
    m_model->start();
    SystemNowPlayingState firefox = systemState(u"org.mozilla.firefox"_s, u"Lo-fi"_s, true);
    // The source id is built from the parent bundle id, giving system: followed by the parent.
    firefox.parentBundleID = u"org.mozilla.firefox.parent"_s;
    m_system->report(firefox);
    QCOMPARE(m_model->trackTitle(), u"Lo-fi"_s);
    QCOMPARE(m_model->feedSourceText(), u"Now Playing do sistema"_s);
    // A feed source cannot be controlled, so the transport and seek below send nothing.
    QVERIFY(!m_model->canControl());
    QVERIFY(m_model->featuredSystemSource().has_value());
    QCOMPARE(m_model->featuredSystemSource()->id, u"system:org.mozilla.firefox.parent"_s);

    // A paused native player is listed after the playing system source, and is not featured.
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Paused"_s));
    QCOMPARE(m_model->trackTitle(), u"Lo-fi"_s);
    QCOMPARE(m_model->sources()->rowCount(), 2);

    // Transport and seeking leave a track of another application alone.
    m_model->transport(MusicModel::Transport::playPause);
    m_model->seek(30);
    QVERIFY(m_scripting->sent().isEmpty());
    QCOMPARE(m_model->seekNoticeText(), u"Avançar indisponível neste player"_s);
    // A refused seek leaves only its notice and no seek record.
    QVERIFY(!m_model->lastSeek().has_value());

    // With the feed empty, the paused native player becomes the featured one.
    m_system->report(std::nullopt);
    QCOMPARE(m_model->trackTitle(), u"Hello"_s);
}

void tst_MusicEngine::pollFollowsTheRunningPlayers()
{
    // Polling begins only when a player is running.
    m_model->start();
    QVERIFY(!m_model->isPolling());

    m_scripting->setAutomationStatus(spotify, 0);
    m_scripting->setReply(PlayerQueryScripts::query(spotify), text(reply(u"paused"_s, u"Hello"_s, u"3"_s)));
    m_scripting->launch(spotify);
    QVERIFY(m_model->isPolling());
    QVERIFY(m_scripting->sent().isEmpty());
    m_queue->advance(1.4);
    QVERIFY(m_scripting->sent().isEmpty());
    m_queue->advance(0.1); // the re-read 1.5 s after the launch
    QCOMPARE(m_scripting->sent().size(), 1);
    QCOMPARE(m_model->trackTitle(), u"Hello"_s);
    m_queue->advance(1.0); // the first poll tick, 2.5 s after the launch
    QCOMPARE(m_scripting->sent().size(), 2);
    // A second tick 2.5 s after the first, at 5.0 s, gives the third send.
    m_queue->advance(2.5);
    QCOMPARE(m_scripting->sent().size(), 3);

    // Quit stops polling and drops the track; ten more seconds add no send.
    m_scripting->quit(spotify);
    QVERIFY(!m_model->isPolling());
    QVERIFY(!m_model->hasTrack());
    m_queue->advance(10);
    QCOMPARE(m_scripting->sent().size(), 3);
    QVERIFY(OrviLog::shared().lines().join(u'\n').contains(u"[musica] Spotify fechou"_s));
}

void tst_MusicEngine::queryFailuresAreLoggedOncePerCode()
{
    runningAndAllowed(spotify);
    m_scripting->setReply(PlayerQueryScripts::query(spotify), failure(-1728, u"não achei\na faixa"_s));
    m_model->start();
    // The query sent at start plus two 2.5 s ticks make three failures, yet the repeated code is
    // logged only once.
    m_queue->advance(2.5);
    m_queue->advance(2.5);
    QCOMPARE(m_scripting->sent().size(), 3);
    QCOMPARE(OrviLog::shared().errors().size(), 1);
    // The line break in the message becomes a space in the log.
    QVERIFY(OrviLog::shared().errors().first().endsWith(u"consulta ao Spotify falhou: não achei a faixa"_s));
    QCOMPARE(m_model->probe(spotify).lastScript, ScriptResult::failed(-1728));

    // A new code is logged again, and -1743 also moves the probe's automation to denied.
    m_scripting->setReply(PlayerQueryScripts::query(spotify), failure(-1743, u"negado"_s));
    m_queue->advance(2.5);
    QCOMPARE(OrviLog::shared().errors().size(), 2);
    QCOMPARE(m_model->probe(spotify).automation, AutomationState::denied());
}

void tst_MusicEngine::stoppedReplyRemovesTheTrack()
{
    runningAndAllowed(spotify);
    m_scripting->setReply(PlayerQueryScripts::query(spotify), text(reply(u"playing"_s, u"Hello"_s, u"1"_s)));
    m_model->start();
    m_queue->runPending();
    QVERIFY(m_model->hasTrack());
    // A reply holding only the stopped state removes the track and its row at the next tick.
    m_scripting->setReply(PlayerQueryScripts::query(spotify), text(u"stopped"_s));
    m_queue->advance(2.5);
    QVERIFY(!m_model->hasTrack());
    QCOMPARE(m_model->sources()->rowCount(), 0);
}

void tst_MusicEngine::repliesOlderThanAStopAreDropped()
{
    runningAndAllowed(spotify);
    // With one second of latency the reply lands after stop and is dropped instead of bringing the
    // track back.
    m_scripting->setLatency(1.0);
    m_scripting->setReply(PlayerQueryScripts::query(spotify), text(reply(u"playing"_s, u"Hello"_s, u"1"_s)));
    m_model->start();
    m_model->stop();
    m_queue->advance(1.0);
    QVERIFY(!m_model->hasTrack());
    QVERIFY(m_model->playerTracks().isEmpty());
}

void tst_MusicEngine::transport_data()
{
    // Rows vary whether the player runs and its automation status. No row opens a settings pane,
    // and a never-asked status makes the model request automation instead of sending.
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("automation");
    QTest::addColumn<ScriptReply>("answer");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("panes");
    QTest::addColumn<QStringList>("requests");
    const QString playpause = u"tell application id \"com.spotify.client\" to playpause"_s;
    QTest::newRow("sent") << true << 0 << text(QString()) << QStringList {playpause} << QString()
                          << QStringList() << QStringList();
    QTest::newRow("player closed") << false << 0 << text(QString()) << QStringList()
                                   << u"Spotify não está aberto."_s << QStringList() << QStringList();
    QTest::newRow("never asked") << true << -1744 << text(QString()) << QStringList()
                                 << u"Para controlar o Spotify, libere a Automação e toque de novo."_s
                                 << QStringList() << QStringList {spotify};
    // A failing script is still sent once, and its failure becomes the notice.
    QTest::newRow("script fails") << true << 0 << failure(-1708, u"não entendi"_s) << QStringList {playpause}
                                  << u"Não consegui enviar o comando ao Spotify."_s << QStringList()
                                  << QStringList();
}

void tst_MusicEngine::transport()
{
    QFETCH(bool, running);
    QFETCH(int, automation);
    QFETCH(ScriptReply, answer);
    QFETCH(QStringList, sent);
    QFETCH(QString, notice);
    QFETCH(QStringList, panes);
    QFETCH(QStringList, requests);
    m_model->start();
    // The track comes from the notification first. Running and automation are set afterwards, so
    // the command is judged on the row's values.
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Playing"_s));
    m_scripting->setRunning(spotify, running);
    m_scripting->setAutomationStatus(spotify, automation);
    m_scripting->setReply(u"tell application id \"com.spotify.client\" to playpause"_s, answer);
    // Clears the record so only the command and what follows are compared.
    m_scripting->clearSent();

    m_model->transport(MusicModel::Transport::playPause);
    m_queue->runPending();
    QCOMPARE(m_scripting->sent(), sent);
    QCOMPARE(m_model->statusMessageText(), notice);
    QCOMPARE(m_permissions->openedPanes, panes);
    QCOMPARE(m_scripting->automationRequests(), requests);

    // A sent command re-reads the players 0.4 s later.
    m_scripting->clearSent();
    m_queue->advance(0.4);
    const bool reread = m_scripting->sent().contains(PlayerQueryScripts::query(spotify));
    // The 0.4 s re-read follows only a command that left no notice, so only the sent row queries
    // again.
    QCOMPARE(reread, notice.isEmpty());
}

void tst_MusicEngine::sourceRowsRouteCommands_data()
{
    QTest::addColumn<QString>("spotifyState");
    QTest::addColumn<MediaSourcesModel::Command>("command");
    QTest::addColumn<QString>("sourceID");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("systemPlayPauses");
    QTest::addColumn<QString>("notice");
    // Toggle on a native source becomes an explicit play or pause chosen from its current state,
    // never playpause.
    QTest::newRow("toggle a paused player plays")
        << u"Paused"_s << MediaSourcesModel::Command::TogglePlayPause << spotify
        << u"tell application id \"com.spotify.client\" to play"_s << 0 << QString();
    QTest::newRow("toggle a playing player pauses")
        << u"Playing"_s << MediaSourcesModel::Command::TogglePlayPause << spotify
        << u"tell application id \"com.spotify.client\" to pause"_s << 0 << QString();
    QTest::newRow("next on the player")
        << u"Playing"_s << MediaSourcesModel::Command::Next << spotify
        << u"tell application id \"com.spotify.client\" to next track"_s << 0 << QString();
    // Toggle on a feed source goes to the feed's sendPlayPause, and no script is sent.
    QTest::newRow("system feed toggles") << u"Paused"_s << MediaSourcesModel::Command::TogglePlayPause
                                         << u"system:org.videolan.vlc"_s << QString() << 1 << QString();
    // A feed source rejects Next with a notice naming it.
    QTest::newRow("system feed has no next")
        << u"Paused"_s << MediaSourcesModel::Command::Next << u"system:org.videolan.vlc"_s << QString() << 0
        << u"VLC (Now Playing) não aceita esse comando."_s;
    // An id that is no longer listed does nothing and shows no notice.
    QTest::newRow("a source no longer listed")
        << u"Paused"_s << MediaSourcesModel::Command::Play << u"system:gone"_s << QString() << 0 << QString();
}

void tst_MusicEngine::sourceRowsRouteCommands()
{
    QFETCH(QString, spotifyState);
    QFETCH(MediaSourcesModel::Command, command);
    QFETCH(QString, sourceID);
    QFETCH(QString, script);
    QFETCH(int, systemPlayPauses);
    QFETCH(QString, notice);
    runningAndAllowed(spotify);
    // The query fails, so the spotify track comes only from the notification with the row's state;
    // a paused feed entry is added next to it.
    m_scripting->setReply(PlayerQueryScripts::query(spotify), failure(-1728, u"sem faixa"_s));
    m_model->start();
    m_queue->runPending();
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, spotifyState));
    m_system->report(systemState(u"org.videolan.vlc"_s, u"Lo-fi"_s, false));
    m_queue->runPending();
    m_scripting->clearSent();

    m_model->sources()->perform(command, sourceID);
    m_queue->runPending();
    QCOMPARE(m_scripting->sent(), script.isEmpty() ? QStringList() : QStringList {script});
    QCOMPARE(m_system->playPauses, systemPlayPauses);
    QCOMPARE(m_model->sources()->shownNotice(), notice);
    // The summary is the same after every command: one source of each kind, with the spotify
    // player primary in its notified state.
    QCOMPARE(m_model->sources()->summary(),
        u"fontes: spotify=1 systemNowPlaying=1; primária: spotify, "_s
            + (spotifyState == u"Playing"_s ? u"playing"_s : u"paused"_s)
            + u"; fixada pelo usuário: não; fonte Safari: desligado, 6 host(s) permitido(s), 0 aba(s) listada(s)"_s);
}

void tst_MusicEngine::seekShowsTheTargetAndHoldsStaleReports()
{
    runningAndAllowed(spotify);
    const QString query = PlayerQueryScripts::query(spotify);
    m_scripting->setReply(query, text(reply(u"playing"_s, u"Hello"_s, u"40"_s)));
    m_model->start();
    m_queue->runPending();
    // The target is written with three decimals.
    const QString jump = u"tell application id \"com.spotify.client\" to set player position to 100.000"_s;
    m_scripting->setReply(jump, text(QString()));
    m_scripting->setReply(query, text(reply(u"playing"_s, u"Hello"_s, u"41"_s))); // still the old position
    m_scripting->clearSent();

    m_model->seek(100);
    QCOMPARE(m_model->track()->elapsedAtReference, 100.0); // shown before the player answers
    QCOMPARE(m_scripting->sent(), QStringList {jump});
    m_queue->runPending();
    QVERIFY(m_model->seekNoticeText().isEmpty());
    QCOMPARE(m_model->lastSeek()->outcome, SeekOutcome::ok());
    QCOMPARE(m_model->lastSeek()->playerName, u"Spotify"_s);

    // The re-read 0.6 s later still says 41 s: refused, the jump keeps running on screen.
    m_queue->advance(0.6);
    QCOMPARE(m_scripting->sent(), (QStringList {jump, query}));
    // While the hold lasts, the shown position runs on from the target. 100 plus 0.6 s of playback
    // gives 100.6, not the reported 41.
    QCOMPARE(m_model->track()->elapsedAtReference, 100.6);
    QVERIFY(m_model->seekFilter().pending().has_value());

    // The one 1.6 s later agrees within the tolerance and ends the hold.
    m_scripting->setReply(query, text(reply(u"playing"_s, u"Hello"_s, u"101,5"_s)));
    // At 1.6 s the report of 101.5 is 0.1 s from the expected 101.6, close enough to end the hold,
    // so the reported value is shown.
    m_queue->advance(1.0);
    QCOMPARE(m_model->track()->elapsedAtReference, 101.5);
    QVERIFY(!m_model->seekFilter().pending().has_value());
}

void tst_MusicEngine::failedSeekRestoresThePosition_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("notice");
    // -1728 gets its own wording; any other code appears inside a generic notice.
    QTest::newRow("not accepted")
        << -1728
        << u"Spotify não aceitou pular para essa posição. Esta faixa ou este player pode não permitir."_s;
    QTest::newRow("another code") << -1744 << u"Não consegui pular a faixa no Spotify (erro -1744)."_s;
}

void tst_MusicEngine::failedSeekRestoresThePosition()
{
    QFETCH(int, code);
    QFETCH(QString, notice);
    runningAndAllowed(spotify);
    m_scripting->setReply(PlayerQueryScripts::query(spotify), text(reply(u"paused"_s, u"Hello"_s, u"40"_s)));
    m_model->start();
    m_queue->runPending();
    // The script is expected with 199, which is 500 clamped to one second before the 200 s end.
    m_scripting->setReply(u"tell application id \"com.spotify.client\" to set player position to 199.000"_s,
        failure(code, u"não"_s));

    m_model->seek(500); // clamped to a second before the end
    QCOMPARE(m_model->track()->elapsedAtReference, 199.0);
    m_queue->runPending();
    // On failure both the featured track and the per-player copy return to 40, and no hold is left
    // pending.
    QCOMPARE(m_model->track()->elapsedAtReference, 40.0);
    QCOMPARE(m_model->playerTracks().value(spotify).elapsedAtReference, 40.0);
    QCOMPARE(m_model->seekNoticeText(), notice);
    QCOMPARE(m_model->lastSeek()->outcome, SeekOutcome::failed(code));
    QCOMPARE(m_model->lastSeek()->target, 199.0);
    QVERIFY(!m_model->seekFilter().pending().has_value());
    QVERIFY(OrviLog::shared().errors().last().endsWith(u"[musica] ERRO seek falhou: não"_s));
}

void tst_MusicEngine::seekRefusals()
{
    m_model->start();
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Playing"_s));
    // The player is not running, so the seek is blocked before anything is sent and only a notice
    // is shown.
    m_scripting->setRunning(spotify, false);
    m_model->seek(30);
    QCOMPARE(m_model->seekNoticeText(), u"Spotify não está aberto."_s);
    QCOMPARE(m_model->lastSeek()->outcome, SeekOutcome::blocked(u"player fechado"_s));

    m_scripting->setRunning(spotify, true);
    // With automation not asked, the seek is blocked and automation is requested. The shown
    // position stays at the payload's 10 s instead of moving to 30.
    m_scripting->setAutomationStatus(spotify, -1744);
    m_model->seek(30);
    QCOMPARE(m_model->lastSeek()->outcome, SeekOutcome::blocked(u"sem Automação"_s));
    QVERIFY(m_model->seekNoticeText().startsWith(u"Falta a permissão de Automação para Spotify."_s));
    QCOMPARE(m_scripting->automationRequests(), QStringList {spotify});
    QVERIFY(m_scripting->sent().isEmpty());
    QCOMPARE(m_model->track()->elapsedAtReference, 10.0);
}

void tst_MusicEngine::automationRequest_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<AutomationState>("state");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("queried");
    // Answer 0 grants access and starts a query. -1743 denies with its own notice. Any other value
    // becomes unknown with that code and leaves the earlier notice in place, which the antes
    // marker stands for.
    QTest::newRow("granted") << 0 << AutomationState::allowed() << QString() << true;
    QTest::newRow("denied") << -1743 << AutomationState::denied()
                            << u"Automação negada para Spotify. Libere nas configurações do computador."_s
                            << false;
    QTest::newRow("other status") << -42 << AutomationState::unknown(-42) << u"antes"_s << false;
}

void tst_MusicEngine::automationRequest()
{
    QFETCH(int, answer);
    QFETCH(AutomationState, state);
    QFETCH(QString, notice);
    QFETCH(bool, queried);
    m_model->start();
    m_scripting->launch(spotify);
    m_scripting->setRequestAnswer(spotify, answer);
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Playing"_s));
    m_scripting->setRunning(spotify, false);
    m_model->control(u"play"_s); // a notice from before the request
    QCOMPARE(m_model->statusMessageText(), u"Spotify não está aberto."_s);
    m_scripting->setRunning(spotify, true);

    m_model->requestAutomation(spotify);
    m_queue->runPending();
    QCOMPARE(m_model->probe(spotify).automation, state);
    QCOMPARE(m_scripting->sent().contains(PlayerQueryScripts::query(spotify)), queried);
    if (notice == u"antes"_s)
        QCOMPARE(m_model->statusMessageText(), u"Spotify não está aberto."_s);
    else
        QCOMPARE(m_model->statusMessageText(), notice);
}

void tst_MusicEngine::stopClearsTheTrackButKeepsProbes()
{
    runningAndAllowed(spotify);
    m_scripting->setReply(PlayerQueryScripts::query(spotify), text(reply(u"playing"_s, u"Hello"_s, u"1"_s)));
    m_model->start();
    // A second start repeats nothing, as the single query sent shows.
    m_model->start();
    m_queue->runPending();
    QCOMPARE(m_scripting->sent().size(), 1);
    m_system->report(systemState(u"org.videolan.vlc"_s, u"Lo-fi"_s, false));
    QCOMPARE(m_model->sources()->rowCount(), 2);

    // Stop stops the feed once and clears the track, feed text, per-player tracks, rows and
    // polling, but the probes keep their last state.
    m_model->stop();
    QCOMPARE(m_system->stops, 1);
    QVERIFY(!m_model->hasTrack());
    QVERIFY(m_model->feedSourceText().isEmpty());
    QVERIFY(m_model->playerTracks().isEmpty());
    QCOMPARE(m_model->sources()->rowCount(), 0);
    QVERIFY(!m_model->isPolling());
    QVERIFY(m_model->probe(spotify).isRunning);

    // Nothing is observed any more.
    m_scripting->notify(
        u"com.spotify.client.PlaybackStateChanged"_s, spotifyPayload(u"Hello"_s, u"Playing"_s));
    // After stop, neither notifications nor elapsed time bring back a track or send a query.
    m_queue->advance(5);
    QVERIFY(!m_model->hasTrack());
    QCOMPARE(m_scripting->sent().size(), 1);
}

QTEST_GUILESS_MAIN(tst_MusicEngine)
#include "tst_MusicEngine.moc"
