/*
 * Runs the provider end to end against a real MPRIS player. initTestCase makes a 60-second tone
 * with sox and starts mpv on it with its MPRIS script, and the single test drives a
 * SystemNowPlayingProvider through a ProcessAdapterRunner that launches the adapter from tools.
 * cleanupTestCase stops the player. main calls reexecOnPrivateSessionBus before QCoreApplication
 * exists, so the player and the adapter are both started after it. The simulated queue advances
 * only when the polling lambda runs it, so provider callbacks are delivered only during the QTRY
 * polls.
 */
#include "app/MediaSources/ProcessAdapterRunner.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The provider over the real adapter and a real MPRIS player (mpv) on a private session bus.
class tst_SystemNowPlayingOnBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void showsThePlayerAsASystemSourceAndPausesIt();

private:
    // Holds the generated tone. It lives as long as the test object, so the file outlasts mpv's
    // playback.
    QTemporaryDir m_dir;
    // Kept as a member so cleanupTestCase can terminate the same process.
    QProcess m_player;
};

void tst_SystemNowPlayingOnBus::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString tone = m_dir.filePath(u"tone.wav"_s);
    // sox -n synthesizes from nothing: 44100 Hz, two channels, a 60 s 440 Hz sine at volume 0.1.
    // The 60 s length is the duration compared later, and a nonzero exit fails the case before mpv
    // starts.
    QCOMPARE(QProcess::execute(u"sox"_s,
                 {u"-n"_s, u"-r"_s, u"44100"_s, u"-c"_s, u"2"_s, tone, u"synth"_s, u"60"_s, u"sine"_s,
                     u"440"_s, u"vol"_s, u"0.1"_s}),
        0);
    // --ao=null plays without an audio device, --no-config ignores user settings, and the forced
    // media title gives the exact title the test expects.
    m_player.start(u"mpv"_s,
        {u"--no-video"_s, u"--ao=null"_s, u"--no-config"_s, u"--script=/usr/lib/mpv-mpris/mpris.so"_s,
            u"--force-media-title=Song Title"_s, tone});
    // Only waits for the process to start, not for the player to appear on the bus. The 15 s poll
    // below absorbs that delay.
    QVERIFY(m_player.waitForStarted());
}

void tst_SystemNowPlayingOnBus::cleanupTestCase()
{
    m_player.terminate();
    m_player.waitForFinished();
}

void tst_SystemNowPlayingOnBus::showsThePlayerAsASystemSourceAndPausesIt()
{
    SimClock clock;
    SimMainQueue queue(clock);
    MemoryUserDefaults defaults;
    SimSystemLog systemLog;
    // Goes two levels up from the test data directory and then into tools for the adapter.
    const QString adapter
        = QDir::cleanPath(QStringLiteral(ORVI_TEST_DATA) + u"/../../tools/NowPlayingAdapter"_s);
    SystemNowPlayingProvider provider(defaults,
        std::make_unique<ProcessAdapterRunner>(clock, QStringList {adapter}, QDir::homePath()), queue, clock,
        systemLog, QDir::homePath());
    // Each poll first delivers queued provider work, then needs a state, the wanted playing flag
    // and a nonzero duration.
    auto playing = [&](bool wanted) {
        queue.runPending();
        // The player publishes its length a moment after the title.
        return provider.current() && provider.current()->isPlaying == wanted && provider.current()->duration;
    };

    provider.start();
    QTRY_VERIFY_WITH_TIMEOUT(playing(true), 15000);
    QCOMPARE(provider.status().kind, SystemNowPlayingStatus::Kind::receiving);
    // Maps the state and the failure count into the source the UI would show. The id is "system:"
    // followed by the app.
    const MediaSource source = SystemNowPlayingMapper::source(*provider.current(), provider.sendFailures());
    QCOMPARE(source.id, u"system:mpv"_s);
    QCOMPARE(source.kind, MediaSourceKind::systemNowPlaying);
    QCOMPARE(source.title, u"Song Title"_s);
    QCOMPARE(source.state, MediaPlaybackState::playing);
    QCOMPARE(provider.current()->duration, 60.0);

    // The player is playing, so this should pause it. The next poll waits for isPlaying to turn
    // false.
    provider.sendPlayPause();
    QTRY_VERIFY_WITH_TIMEOUT(playing(false), 10000);
    // Moves simulated time past the two-second check of the send, so a send that had no effect
    // would already be counted.
    queue.advance(2);
    QCOMPARE(provider.sendFailures(), 0);

    // The self-test reads the paused player, so the verdict expects mpv and not playing.
    provider.runTest();
    QTRY_VERIFY_WITH_TIMEOUT(!provider.isTesting(), 10000);
    QCOMPARE(provider.lastVerdict(), SystemNowPlayingVerdict::reading(u"mpv"_s, false));
    QVERIFY(provider.streamCommand().endsWith(u"stream --micros --debounce=150"_s));
    provider.stop();
    QCOMPARE(provider.current(), std::nullopt);
}

int main(int argc, char *argv[])
{
    // Must run before QCoreApplication is built from the same arguments.
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_SystemNowPlayingOnBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SystemNowPlayingOnBus.moc"
