/*
 * Exercises IslandActivityModel, which folds music playback, pomodoro, upcoming meetings and
 * caffeine into one IslandActivity of flags. Changes in the source models do not update the flags
 * at once. The island queues one refresh on the simulated main queue, and the flags change only
 * when runPending runs it. A module switched off in the registry forces its flag off.
 * onActivityChanged and activityChanged fire only when the flags actually differ. init rebuilds
 * defaults, registry, music model and queue before every test.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "core/Modules/PlannedModule.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/CarriedToolModels.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Builds a media source list with one Spotify source in the given playback state. Tests hand it to
// the music model's sources to turn the music flag on or off.
MediaSourceList playing(MediaPlaybackState state)
{
    MediaSource s;
    s.id = u"com.spotify.client"_s;
    s.kind = MediaSourceKind::spotify;
    s.state = state;
    return {{s}, false};
}

} // namespace

class tst_IslandActivityModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void playbackStartTurnsMusicOnAfterOneTurn();
    void manyChangesInOneTurnRefreshOnce();
    void disabledMusicModuleForcesTheFlagOff();
    void sameFlagsPublishNothing();
    void releasedModelIgnoresItsPendingRefresh();
    void toolModelsSetTheirFlags();
    void disabledToolModulesForceTheirFlagsOff();

private:
    MemoryUserDefaults m_defaults;
    // Held by pointer so init can rebuild it for each test; the music module is registered in it.
    std::unique_ptr<ModuleRegistryModel> m_registry;
    std::unique_ptr<PlannedModule> m_musicModule;
    std::unique_ptr<MusicModel> m_music;
    // init never reassigns the clock, so simulated time carries over from one test to the next.
    SimClock m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
};

void tst_IslandActivityModel::init()
{
    // Reassigning drops whatever a previous test stored.
    m_defaults = MemoryUserDefaults();
    m_registry = std::make_unique<ModuleRegistryModel>(ModuleSettingsStore(m_defaults));
    m_musicModule = std::make_unique<PlannedModule>(
        ModuleDescriptor {ModuleID(u"musica"_s), u"Música"_s, u"music.note"_s, {}, true}, QString());
    // Registration must succeed, since the music flag is reported only while this module is
    // enabled.
    QVERIFY(m_registry->registry().registerModule(m_musicModule.get()));
    m_music = std::make_unique<MusicModel>(m_defaults);
    m_queue = std::make_unique<SimMainQueue>(m_clock);
}

void tst_IslandActivityModel::playbackStartTurnsMusicOnAfterOneTurn()
{
    m_music->sources()->setList(playing(MediaPlaybackState::paused));
    // Built while the source is paused, the island starts idle.
    IslandActivityModel island(*m_music, m_registry->registry(), *m_queue);
    QVERIFY(island.activity().isIdle());
    QList<IslandActivity> calls;
    island.onActivityChanged = [&](const IslandActivity &a) { calls.append(a); };

    m_music->sources()->setList(playing(MediaPlaybackState::playing));
    QVERIFY(!island.musicPlaying()); // not before the next turn
    m_queue->runPending();
    QVERIFY(island.musicPlaying());
    // One refresh gives one callback, with only the music flag set.
    QCOMPARE(calls.size(), 1);
    QVERIFY(
        calls[0].musicPlaying && !calls[0].pomodoroActive && !calls[0].meetingSoon && !calls[0].caffeineOn);
}

void tst_IslandActivityModel::manyChangesInOneTurnRefreshOnce()
{
    IslandActivityModel island(*m_music, m_registry->registry(), *m_queue);
    // Ten track changes plus a playback change in the same turn leave a single pending refresh, so
    // the island queues at most one until it runs.
    for (int i = 0; i < 10; ++i)
        m_music->setTrack(
            NowPlayingTrack {.title = u"Faixa "_s + QString::number(i), .artist = u"Artista"_s});
    m_music->sources()->setList(playing(MediaPlaybackState::playing));
    QCOMPARE(m_queue->pendingCount(), 1);
    m_queue->runPending();
    QCOMPARE(m_queue->pendingCount(), 0);
    QVERIFY(island.musicPlaying());
}

void tst_IslandActivityModel::disabledMusicModuleForcesTheFlagOff()
{
    m_music->sources()->setList(playing(MediaPlaybackState::playing));
    IslandActivityModel island(*m_music, m_registry->registry(), *m_queue);
    // The constructor computes the flags at once, without waiting for a turn.
    QVERIFY(island.musicPlaying()); // right from the start
    m_registry->registry().setEnabled(false, u"musica"_s);
    m_music->setArtworkTint(CoverRGB(0.5, 0.2, 0.1)); // any change brings the next refresh
    m_queue->runPending();
    // The source still plays, yet the flag is off because its module is disabled.
    QVERIFY(!island.musicPlaying());
}

void tst_IslandActivityModel::sameFlagsPublishNothing()
{
    IslandActivityModel island(*m_music, m_registry->registry(), *m_queue);
    QSignalSpy published(&island, &IslandActivityModel::activityChanged);
    int calls = 0;
    island.onActivityChanged = [&](const IslandActivity &) { ++calls; };
    // Paused and unknown both read as not playing, the same as the initial idle state. Neither
    // refresh changes the flags, so neither the signal nor the callback fires.
    m_music->sources()->setList(playing(MediaPlaybackState::paused));
    m_queue->runPending();
    m_music->sources()->setList(playing(MediaPlaybackState::unknown));
    m_queue->runPending();
    QCOMPARE(published.count(), 0);
    QCOMPARE(calls, 0);
}

void tst_IslandActivityModel::releasedModelIgnoresItsPendingRefresh()
{
    auto island = std::make_unique<IslandActivityModel>(*m_music, m_registry->registry(), *m_queue);
    m_music->sources()->setList(playing(MediaPlaybackState::playing));
    QCOMPARE(m_queue->pendingCount(), 1);
    // The refresh queued by setList is still pending when the island is destroyed.
    island.reset();
    m_queue->runPending(); // must not touch the released model
    QCOMPARE(m_queue->pendingCount(), 0);
}

void tst_IslandActivityModel::toolModelsSetTheirFlags()
{
    // CarriedToolModels supplies pomodoro, meetings and caffeine models plus a registry that
    // admits their modules; t.sources() hands the models to the island.
    test::CarriedToolModels t(*m_queue, m_clock);
    IslandActivityModel island(*m_music, t.registry, *m_queue, t.sources());
    QVERIFY(island.activity().isIdle());
    // The island exposes the same model objects it was given.
    QCOMPARE(island.pomodoro(), &t.pomodoro.model());
    QCOMPARE(island.meetings(), &t.meetings);
    int calls = 0;
    island.onActivityChanged = [&](const IslandActivity &) { ++calls; };

    // Each tool's own change reaches the island at the next turn, with no music change.
    t.pomodoro.model().startOrPause();
    QVERIFY(!island.pomodoroActive());
    m_queue->runPending();
    QVERIFY(island.pomodoroActive());
    t.pomodoro.model().startOrPause(); // paused still counts
    m_queue->runPending();
    QVERIFY(island.pomodoroActive());
    t.pomodoro.model().reset();
    m_queue->runPending();
    QVERIFY(!island.pomodoroActive());

    // A meeting 7200 s, two hours, ahead already counts as soon.
    t.scheduleMeeting(u"Daily"_s, m_clock.now().addSecs(7200));
    m_queue->runPending();
    QVERIFY(island.meetingSoon());

    t.caffeine.model().toggle();
    m_queue->runPending();
    QVERIFY(island.caffeineOn());
    QVERIFY(island.meetingSoon() && !island.musicPlaying() && !island.pomodoroActive());
    // Four publications: pomodoro on, pomodoro off after reset, meeting soon and caffeine on. The
    // pause left the flags unchanged and published nothing.
    QCOMPARE(calls, 4);
}

void tst_IslandActivityModel::disabledToolModulesForceTheirFlagsOff()
{
    test::CarriedToolModels t(*m_queue, m_clock);
    IslandActivityModel island(*m_music, t.registry, *m_queue, t.sources());
    t.scheduleMeeting(u"Daily"_s, m_clock.now().addSecs(600));
    m_queue->runPending();
    QVERIFY(island.meetingSoon());
    t.registry.setEnabled(false, u"agenda"_s); // the controller still has its meeting
    // refresh() recomputes at once, without a queued turn, so disabling the agenda module shows
    // here.
    island.refresh();
    QVERIFY(t.meetings.hasNextMeeting());
    QVERIFY(!island.meetingSoon());

    // Running models in this build's registry, which never admits their modules, count for nothing.
    t.pomodoro.model().startOrPause();
    t.caffeine.model().toggle();
    // m_registry holds only the music module, so this island ignores both running tool models.
    IslandActivityModel shipped(*m_music, m_registry->registry(), *m_queue, t.sources());
    QVERIFY(t.pomodoro.model().runState() == PomodoroRunState::running && t.caffeine.model().isOn());
    QVERIFY(shipped.activity().isIdle());
}

QTEST_GUILESS_MAIN(tst_IslandActivityModel)
#include "tst_IslandActivityModel.moc"
