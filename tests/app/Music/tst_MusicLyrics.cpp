/*
 * Tests the music model's lyrics lookup against simulated scripting, HTTP loader, record folder,
 * clock, main queue and worker queue. Before every test, init builds fresh simulations and a new
 * model; it sets lyrics up before start, so the state goes from off to waiting. play drives a
 * Spotify playback notification through the scripting sim and drains the main queue, and tests
 * then hand answers to the pending HTTP requests themselves. Time moves only when a test advances
 * the clock-backed queue, which makes retry waits and later rechecks reachable step by step. A
 * fake system feed lets a test report another player's now-playing state.
 */
#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "app/Music/MusicModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimRecordFolder.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimWorkerQueue.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using State = MusicModel::LyricsState;

namespace {

// play uses this both to mark the player running and as the prefix of the notification name.
const QString spotify = u"com.spotify.client"_s;
// One synced line at 00:01.00, so the decoded document is expected to hold a single line at 1.0 s.
const QByteArray synced = R"({"id":7,"trackName":"Hello","artistName":"Adele","duration":200,)"
                          R"("syncedLyrics":"[00:01.00]Hello, it's me"})";

// Only status and body are set; every other response field keeps its default.
HttpResponse answer(int status, const QByteArray &body = {})
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// Stands in for the system now-playing source: tests push states through report, stop forgets the
// state, and the remaining overrides return empty or zero values.
class FakeSystemFeed final : public SystemNowPlayingSource {
public:
    void start() override { }
    void stop() override { state.reset(); }
    std::optional<SystemNowPlayingState> current() const override { return state; }
    int sendFailures() const override { return 0; }
    void sendPlayPause() override { }
    std::optional<QString> notice(bool) const override { return std::nullopt; }
    QString summary() const override { return {}; }
    // The state is assigned before onChange fires, so a listener that reads current() sees the new
    // value.
    void report(std::optional<SystemNowPlayingState> next)
    {
        state = std::move(next);
        if (onChange)
            onChange();
    }
    std::optional<SystemNowPlayingState> state;
};

} // namespace

// The music model's lyrics task over the sim players, loader, record folder, clock and queue.
class tst_MusicLyrics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newTrackIsLookedUpOnce();
    void failedTrackStaysFailedUntilTheUserRetries();
    void switchingOffDropsTheLateResult();
    void busyServiceIsRecheckedThreeTimes();
    void offlineIsNotRechecked();
    void otherPlayersGetNoLyrics();
    void withoutTrackLyricsWait();
    void offsetIsSnappedAndStoredOnChange();
    void retryNeedsATrackAndTheSwitch();
    void answerOnTheWorkerIsDroppedWhenTheTrackChanges();

private:
    void play(const QString &title);
    // Answers every request until none is left, moving the clock past each wait.
    void answerAll(const HttpResponse &response, double seconds = 10);

    // The queue, scripting sim and record folder are built from this clock in init, so a new clock
    // means new instances of all three.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimScripting> m_scripting;
    SimPermissions m_permissions;
    FakeSystemFeed m_system;
    MemoryUserDefaults m_defaults;
    SimHttpLoader m_http;
    std::unique_ptr<SimRecordFolder> m_folder;
    SimWorkerQueue m_worker;
    // Holds references to the sims and defaults above, so it must be destroyed before they are
    // replaced.
    std::unique_ptr<MusicModel> m_model;
};

void tst_MusicLyrics::init()
{
    OrviLog::shared().clear();
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_defaults = MemoryUserDefaults();
    m_http = SimHttpLoader();
    m_system.state.reset();
    m_folder = std::make_unique<SimRecordFolder>(*m_clock);
    m_model = std::make_unique<MusicModel>(
        m_defaults, MusicPorts {*m_scripting, *m_queue, *m_clock, m_permissions, &m_system});
    m_model->setUpLyrics({m_http, m_folder.get(), [] { return 0.0; }});
    QCOMPARE(m_model->lyricsState(), State::off);
    m_model->start();
    QCOMPARE(m_model->lyricsState(), State::waiting);
}

void tst_MusicLyrics::cleanup()
{
    // Dropping the model first keeps it from outliving the clock, queue and scripting sim that the
    // next init replaces.
    m_model.reset();
}

void tst_MusicLyrics::play(const QString &title)
{
    // Reusing a title makes the model see the same track again, which the tests use to check that
    // no second lookup starts.
    m_scripting->setRunning(spotify, true);
    m_scripting->notify(u"com.spotify.client.PlaybackStateChanged"_s,
        {{u"Name"_s, title}, {u"Artist"_s, u"Adele"_s}, {u"Player State"_s, u"Playing"_s},
            {u"Duration"_s, 200000.0}, {u"Playback Position"_s, 10.0}});
    // Runs the notification's queued work so the model has elected the track before the caller
    // asserts.
    m_queue->runPending();
}

void tst_MusicLyrics::answerAll(const HttpResponse &response, double seconds)
{
    // The guard caps the loop at 50 rounds, and each step of the clock at 10 s, so a model that
    // keeps scheduling work cannot hang the test.
    for (int guard = 0; guard < 50; ++guard) {
        while (m_http.pendingCount() > 0)
            m_http.finish(response);
        if (m_queue->pendingCount() == 0)
            return;
        m_queue->advance(std::min(seconds, 10.0));
    }
}

void tst_MusicLyrics::newTrackIsLookedUpOnce()
{
    // Two emissions are expected: one entering loading and one entering synced.
    QSignalSpy changes(m_model.get(), &MusicModel::lyricsChanged);
    play(u"Hello"_s);
    QCOMPARE(m_model->lyricsState(), State::loading);
    QCOMPARE(m_http.pendingCount(), 1);
    QCOMPARE(m_http.pending().url.path(), u"/api/get"_s);
    m_http.finish(answer(200, synced));
    QCOMPARE(m_model->lyricsState(), State::synced);
    QCOMPARE(m_model->lyricsDocument().lines, (QList<LyricLine> {{1.0, u"Hello, it's me"_s}}));
    QCOMPARE(m_model->lastLyricsLookup()->fromCache, false);
    QVERIFY(
        OrviLog::shared().lines().last().endsWith(u"resultado: letra sincronizada (origem: lrclib.net)"_s));
    QCOMPARE(changes.count(), 2); // loading, synced

    // Electing the same track again, even after a second passes, must send no request and emit
    // nothing.
    play(u"Hello"_s); // the same track elected again
    m_queue->advance(1);
    QCOMPARE(m_http.requestCount(), 1);
    QCOMPARE(changes.count(), 2);
}

void tst_MusicLyrics::failedTrackStaysFailedUntilTheUserRetries()
{
    play(u"Hello"_s);
    // A 418 status leads to failed with the server-error text, and an error line in the log.
    m_http.finish(answer(418));
    QCOMPARE(m_model->lyricsState(), State::failed);
    QCOMPARE(m_model->lyricsText(), u"O lrclib.net respondeu com um erro (HTTP 418)."_s);
    QVERIFY(
        OrviLog::shared().errors().last().endsWith(u"falha ao buscar letra: erro do servidor (HTTP 418)"_s));
    play(u"Hello"_s);
    // Two minutes on the same failed track bring no new request; only retryLyrics asks again.
    m_queue->advance(120);
    QCOMPARE(m_http.requestCount(), 1);
    QCOMPARE(m_model->lyricsState(), State::failed);

    m_model->retryLyrics();
    QCOMPARE(m_model->lyricsState(), State::loading);
    // The retried request goes out only after the queue runs, hence the one-second step before
    // checking.
    m_queue->advance(1);
    QCOMPARE(m_http.pendingCount(), 1);
    m_http.finish(answer(200, R"({"id":1,"instrumental":true})"));
    QCOMPARE(m_model->lyricsState(), State::instrumental);
}

void tst_MusicLyrics::switchingOffDropsTheLateResult()
{
    play(u"Hello"_s);
    // Switching off mid-lookup stores false under the auto key and turns the late answer into a
    // no-op, so lastLyricsLookup stays empty.
    m_model->setLyricsEnabled(false);
    QCOMPARE(m_model->lyricsState(), State::off);
    QCOMPARE(m_defaults.value(u"orvi.music.lyricsAuto.v2"_s), QVariant(false));
    m_http.finish(answer(200, synced));
    QCOMPARE(m_model->lyricsState(), State::off);
    QCOMPARE(m_model->lastLyricsLookup(), std::nullopt);

    // The dropped lookup stored nothing: switching on asks the service again.
    m_model->setLyricsEnabled(true);
    QCOMPARE(m_model->lyricsState(), State::loading);
    m_queue->advance(1);
    QCOMPARE(m_http.pendingCount(), 1);
    m_http.finish(answer(200, synced));
    QCOMPARE(m_model->lyricsState(), State::synced);
}

void tst_MusicLyrics::busyServiceIsRecheckedThreeTimes()
{
    // One lookup: four attempts of the get, the waits 0.5, 1.5 and 4 s.
    const auto failFourTimes = [this] {
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m_http.pendingCount(), 1);
            m_http.finish(answer(503));
            if (i < 3)
                m_queue->advance(4);
        }
    };
    play(u"Hello"_s);
    failFourTimes();
    QCOMPARE(m_model->lyricsState(), State::failed);
    QCOMPARE(m_model->lyricsText(),
        u"Letras indisponíveis agora (o lrclib.net está fora do ar). Vou tentar de novo."_s);
    QCOMPARE(m_http.requestCount(), 4);
    // Each recheck comes 60 s after the last failure: at 59 s nothing is pending and at 60 s four
    // new attempts start. After three rechecks, 600 s bring nothing more, giving 4 lookups × 4
    // attempts = 16 requests.
    for (int recheck = 1; recheck <= 3; ++recheck) {
        m_queue->advance(59);
        QCOMPARE(m_http.pendingCount(), 0);
        m_queue->advance(1);
        failFourTimes();
        QCOMPARE(m_model->lyricsState(), State::failed);
    }
    m_queue->advance(600);
    QCOMPARE(m_http.requestCount(), 16);
}

void tst_MusicLyrics::offlineIsNotRechecked()
{
    play(u"Hello"_s);
    HttpResponse offline;
    // A transport error with no status: the model reports no connection and schedules no recheck,
    // unlike the 503 case.
    offline.errorCode = -1009;
    m_http.finish(offline);
    QCOMPARE(m_model->lyricsState(), State::failed);
    QCOMPARE(m_model->lyricsText(), u"Sem conexão com a internet."_s);
    m_queue->advance(600);
    QCOMPARE(m_http.requestCount(), 1);
}

void tst_MusicLyrics::otherPlayersGetNoLyrics()
{
    SystemNowPlayingState s;
    s.bundleID = u"org.mozilla.firefox"_s;
    s.title = u"Vídeo"_s;
    s.artist = u"Canal"_s;
    s.isPlaying = true;
    // A non-Spotify player still sets the track title, but lyrics stay off and no request goes
    // out.
    m_system.report(s);
    m_queue->runPending();
    QCOMPARE(m_model->trackTitle(), u"Vídeo"_s);
    QCOMPARE(m_model->lyricsState(), State::off);
    m_queue->advance(5);
    QCOMPARE(m_http.requestCount(), 0);
}

void tst_MusicLyrics::withoutTrackLyricsWait()
{
    play(u"Hello"_s);
    // Stopping mid-lookup turns lyrics off, and the late answer stays ignored; restarting waits,
    // since no track is elected yet.
    m_model->stop();
    QCOMPARE(m_model->lyricsState(), State::off);
    m_http.finish(answer(200, synced));
    QCOMPARE(m_model->lyricsState(), State::off);
    m_model->start();
    QCOMPARE(m_model->lyricsState(), State::waiting);
}

void tst_MusicLyrics::offsetIsSnappedAndStoredOnChange()
{
    QSignalSpy spy(m_model.get(), &MusicModel::lyricsOffsetMsChanged);
    // 1249 ms snaps to 1000 and is stored as a qint64.
    m_model->setLyricsOffset(1249);
    QCOMPARE(m_model->lyricsOffsetMs(), 1000);
    QCOMPARE(m_defaults.value(u"orvi.music.lyricsOffsetMs"_s), QVariant(qint64(1000)));
    // With the key removed, setting the same 1000 again emits nothing and writes nothing, showing
    // the offset is stored only when it changes.
    m_defaults.remove(u"orvi.music.lyricsOffsetMs"_s);
    m_model->setLyricsOffset(1000);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!m_defaults.contains(u"orvi.music.lyricsOffsetMs"_s));
    QCOMPARE(m_http.requestCount(), 0);
}

void tst_MusicLyrics::retryNeedsATrackAndTheSwitch()
{
    // With no track, retry leaves the state at waiting and sends nothing.
    m_model->retryLyrics();
    QCOMPARE(m_model->lyricsState(), State::waiting);
    play(u"Hello"_s);
    m_http.finish(answer(200, synced));
    m_model->setLyricsEnabled(false);
    // With the switch off, retry is ignored: after 5 s there is still only the first request.
    m_model->retryLyrics();
    m_queue->advance(5);
    QCOMPARE(m_http.requestCount(), 1);
    QCOMPARE(m_model->lyricsState(), State::off);
}

void tst_MusicLyrics::answerOnTheWorkerIsDroppedWhenTheTrackChanges()
{
    // A new model with the worker queue passed in, so answers are decoded on m_worker and handed
    // back through the main queue.
    m_model = std::make_unique<MusicModel>(
        m_defaults, MusicPorts {*m_scripting, *m_queue, *m_clock, m_permissions, &m_system});
    m_model->setUpLyrics({m_http, m_folder.get(), [] { return 0.0; }, &m_worker});
    m_model->start();
    // The worker's jobs, their answers on the main queue, and the requests' spacing.
    const auto settle = [this] {
        for (int round = 0; round < 4; ++round) {
            m_worker.runAll();
            m_queue->advance(0.5);
        }
    };
    play(u"Hello"_s);
    settle();
    QCOMPARE(m_http.pendingCount(), 1);
    m_http.finish(answer(200, synced)); // decoded on the worker
    // The first answer's decode job is still queued when the track changes below.
    QCOMPARE(m_worker.pendingCount(), 1);

    play(u"Someone Like You"_s);
    settle();
    QCOMPARE(m_model->lyricsState(), State::loading);
    QCOMPARE(m_http.pendingCount(), 1);
    // The new lookup's query carries the second title, so the pending request belongs to the new
    // track.
    QVERIFY(m_http.pending().url.query(QUrl::FullyDecoded).contains(u"Someone Like You"_s));
    m_http.finish(answer(200,
        R"({"id":8,"trackName":"Someone Like You","artistName":"Adele",)"
        R"("syncedLyrics":"[00:02.00]Never mind"})"));
    settle();
    QCOMPARE(m_model->lyricsState(), State::synced);
    QCOMPARE(m_model->lyricsDocument().lines, (QList<LyricLine> {{2.0, u"Never mind"_s}}));
    // One write, from the second answer: the first track's decoded result was discarded when it
    // reached the main queue.
    QCOMPARE(m_folder->writes(), 1); // the dropped answer left no record
}

QTEST_GUILESS_MAIN(tst_MusicLyrics)
#include "tst_MusicLyrics.moc"
