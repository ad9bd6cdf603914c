/*
 * Drives PomodoroModel over a simulated clock, main queue, notification scheduler, audio output
 * and workspace, and checks run state, phase changes, phase-end notifications, sounds, menu-bar
 * text, settings saves and the diagnostic line. Each test builds its own Fixture over an in-memory
 * store, and the Fixture activates the module and drains the queue before the test acts. Time
 * moves in two ways: queue.advance moves the clock and runs the steps that fall due, while
 * clock.advance moves only the clock, as during sleep. Most tests call runPending after
 * startOrPause so that queued work, such as asking for authorization and scheduling, finishes
 * before the checks.
 */
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Pomodoro/PomodoroModel.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimAudioOutput.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotificationScheduler.hpp"
#include "platform/sim/SimNotifications.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Fire dates are compared as offsets from this instant, so those checks assume the SimClock starts
// here.
const QDateTime t0(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

// Members are built in declaration order, so clock comes before queue, notifications and queue
// before router, and model last; reordering them would pass references to members not yet
// constructed.
struct Fixture {
    explicit Fixture(const PomodoroSettings &pomodoro = PomodoroSettings(),
        NotificationAuthorization status = NotificationAuthorization::authorized)
    {
        // The status is set before activation, so the model meets the chosen authorization state
        // from its first step.
        notifications.status = status;
        // The settings are written before the module turns on, so the model starts from them and
        // not from defaults.
        tools.setPomodoro(pomodoro);
        model.setModuleActive(true);
        // Activation may queue work, and draining it here leaves each test starting from a
        // settled, idle model.
        queue.runPending();
    }
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryDataStore store;
    ToolsSettingsModel tools {store};
    SimNotifications notifications;
    NotificationRouter router {notifications, queue};
    SimNotificationScheduler scheduler {queue};
    SimAudioOutput audio;
    SimWorkspace workspace;
    PomodoroModel model {{tools, router, scheduler, audio, workspace, queue, clock}};
};

// Starts from default settings and applies only the lambda's edits, so each test names just the
// fields it cares about.
PomodoroSettings with(auto change)
{
    PomodoroSettings s;
    change(s);
    return s;
}
} // namespace

class tst_PomodoroModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inactiveStartChangesNothing();
    void startSchedulesOneNotificationPauseWithdrawsIt();
    void firstStartAsksOnce_data();
    void firstStartAsksOnce();
    void phaseEndWithoutAutoStart();
    void phaseEndWithAutoStartKeepsTicking();
    void wakeEndsThePhaseThatPassedInSleep();
    void deactivationStopsEverything();
    void menuText_data();
    void menuText();
    void chooseSoundAndVolume_data();
    void chooseSoundAndVolume();
    void diagnostics();
};

// Once the module is off, startOrPause is ignored: the model stays idle, nothing ticks and nothing
// is scheduled.
void tst_PomodoroModel::inactiveStartChangesNothing()
{
    Fixture f;
    f.model.setModuleActive(false);
    f.model.startOrPause();
    QCOMPARE(f.model.runState(), PomodoroRunState::idle);
    QVERIFY(!f.model.isTicking());
    QVERIFY(f.scheduler.scheduled.isEmpty());
}

// Worked trace with the default 25-minute focus: a start at t0 schedules the end at t0+1500; after
// 100 s the clock shows 23:20 (1400 s left); a pause withdraws the notification; after 600 s
// paused, resuming at t0+700 schedules the end at t0+700+1400.
void tst_PomodoroModel::startSchedulesOneNotificationPauseWithdrawsIt()
{
    Fixture f;
    f.model.startOrPause();
    f.queue.runPending();
    QCOMPARE(f.model.runState(), PomodoroRunState::running);
    // pending is keyed by identifier and empties on pause, while scheduled keeps every request
    // ever made, as the count of 2 in the auto-start test shows.
    QCOMPARE(f.scheduler.pending.keys(), QStringList {u"orvi.pomodoro.phase-end"_s});
    const ScheduledNotification first = f.scheduler.pending.first();
    QCOMPARE(first.fireDate, t0.addSecs(1500));
    QCOMPARE(first.request.title, u"Foco concluído"_s);
    QCOMPARE(first.request.body, u"Hora da pausa curta: 5 min."_s);
    QCOMPARE(first.request.category, u"orvi.pomodoro.category"_s);
    f.queue.advance(100);
    QCOMPARE(f.model.clockText(), u"23:20"_s);
    f.model.startOrPause();
    QCOMPARE(f.model.runState(), PomodoroRunState::paused);
    QVERIFY(f.scheduler.pending.isEmpty());
    QVERIFY(!f.model.isTicking());
    f.queue.advance(600);
    f.model.startOrPause();
    f.queue.runPending();
    QCOMPARE(f.scheduler.pending.value(u"orvi.pomodoro.phase-end"_s).fireDate, t0.addSecs(700 + 1400));
}

void tst_PomodoroModel::firstStartAsksOnce_data()
{
    QTest::addColumn<bool>("grant");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("scheduled");
    // The status column holds the model's Portuguese text for the authorization result.
    QTest::newRow("allowed") << true << u"autorizado"_s << 1;
    QTest::newRow("refused") << false << u"negado"_s << 0;
}

// With authorization not yet determined, the first start asks exactly once; the timer runs in both
// rows, but the phase-end notification is scheduled only when the user grants.
void tst_PomodoroModel::firstStartAsksOnce()
{
    QFETCH(bool, grant);
    QFETCH(QString, status);
    QFETCH(int, scheduled);
    Fixture f(PomodoroSettings(), NotificationAuthorization::notDetermined);
    f.notifications.grantOnRequest = grant;
    f.model.startOrPause();
    f.queue.runPending();
    QCOMPARE(f.notifications.authorizationRequests, 1);
    QCOMPARE(f.model.notificationStatus(), status);
    QCOMPARE(f.scheduler.scheduled.size(), scheduled);
    QCOMPARE(f.model.runState(), PomodoroRunState::running);
}

void tst_PomodoroModel::phaseEndWithoutAutoStart()
{
    Fixture f(with([](PomodoroSettings &s) {
        s.focusSoundID = u"ruido-rosa"_s;
        s.soundVolume = 0.6;
    }));
    f.model.startOrPause();
    f.queue.runPending();
    QCOMPARE(f.audio.playing, std::optional(NoiseKind::pink));
    // 1500 s is the full default focus, so this advance ends it.
    f.queue.advance(1500);
    QCOMPARE(f.model.phase(), PomodoroPhase::shortBreak);
    QCOMPARE(f.model.runState(), PomodoroRunState::idle);
    QCOMPARE(f.model.completedCount(), 1);
    QCOMPARE(f.model.counterText(), u"Pausa curta (após o foco 1 de 4)"_s);
    QCOMPARE(f.audio.bells, QList<double> {0.6});
    QVERIFY(!f.model.isTicking());
    // The count stays 1: without auto-start the idle short break schedules nothing of its own.
    QCOMPARE(f.scheduler.scheduled.size(), 1);
    // The focus sound fades out over a second, then stops.
    QVERIFY(f.audio.isRunning());
    // 1.1 s is just past the one-second fade.
    f.queue.advance(1.1);
    QVERIFY(!f.audio.isRunning());
}

// With auto-start the break begins at once; with endSoundEnabled off no bell rings, and a second
// request is made for the break's end.
void tst_PomodoroModel::phaseEndWithAutoStartKeepsTicking()
{
    Fixture f(with([](PomodoroSettings &s) {
        s.autoStartNext = true;
        s.endSoundEnabled = false;
    }));
    f.model.startOrPause();
    f.queue.runPending();
    f.queue.advance(1500);
    QCOMPARE(f.model.phase(), PomodoroPhase::shortBreak);
    QCOMPARE(f.model.runState(), PomodoroRunState::running);
    QVERIFY(f.model.isTicking());
    QVERIFY(f.audio.bells.isEmpty());
    QCOMPARE(f.scheduler.scheduled.size(), 2);
    const ScheduledNotification next = f.scheduler.pending.value(u"orvi.pomodoro.phase-end"_s);
    // The 5-minute short break starts at t0+1500, so it ends at t0+1500+300.
    QCOMPARE(next.fireDate, t0.addSecs(1500 + 300));
    QCOMPARE(next.request.title, u"Pausa curta terminou"_s);
    QCOMPARE(next.request.body, u"Hora de voltar ao foco: 25 min."_s);
}

// 10800 s is far more than the 1500 s focus, yet on wake only the focus that ran out is ended: the
// model idles in a full 05:00 short break, counts one completed focus and rings one bell.
void tst_PomodoroModel::wakeEndsThePhaseThatPassedInSleep()
{
    Fixture f(with([](PomodoroSettings &s) { s.focusSoundID = u"ruido-marrom"_s; }));
    f.model.startOrPause();
    f.queue.runPending();
    // Asleep: the clock moves three hours and no step runs until the wake.
    f.clock.advance(10800);
    // The audio is stopped from outside the model, as the system would do, before the wake is
    // delivered.
    f.audio.systemStopped();
    f.workspace.wake();
    QCOMPARE(f.model.phase(), PomodoroPhase::shortBreak);
    QCOMPARE(f.model.runState(), PomodoroRunState::idle);
    QCOMPARE(f.model.completedCount(), 1);
    QCOMPARE(f.model.clockText(), u"05:00"_s);
    QCOMPARE(f.audio.bells.size(), 1);
}

// Setup: focus ends after 1500 s, the manual sound is switched on and the break is started, so
// audio is playing before deactivation.
void tst_PomodoroModel::deactivationStopsEverything()
{
    Fixture f(with([](PomodoroSettings &s) { s.focusSoundID = u"ruido-branco"_s; }));
    f.model.startOrPause();
    f.queue.runPending();
    f.queue.advance(1500);
    f.model.toggleManualSound();
    f.model.startOrPause();
    f.queue.runPending();
    QVERIFY(f.audio.isRunning());
    // Turning the module off stops audio, switches the manual sound off, withdraws the pending
    // notification and returns to an idle focus, but keeps the session's completed count.
    f.model.setModuleActive(false);
    QVERIFY(!f.audio.isRunning());
    QVERIFY(!f.model.manualSoundOn());
    QCOMPARE(f.model.phase(), PomodoroPhase::focus);
    QCOMPARE(f.model.runState(), PomodoroRunState::idle);
    QCOMPARE(f.model.completedCount(), 1);
    QVERIFY(f.scheduler.pending.isEmpty());
    QVERIFY(!f.model.isTicking());
}

void tst_PomodoroModel::menuText_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("counter off") << false << std::optional<QString>();
    QTest::newRow("counter on") << true << std::optional(u"Foco 24:50"_s);
}

// The callback fires 11 times over a start and ten seconds of ticking even when the counter is
// hidden; with it shown, the last text is 1500 - 10 = 1490 s, or 24:50.
void tst_PomodoroModel::menuText()
{
    QFETCH(bool, shown);
    QFETCH(std::optional<QString>, text);
    Fixture f(with([&](PomodoroSettings &s) { s.showCounterInMenuBar = shown; }));
    QList<std::optional<QString>> seen;
    f.model.onMenuTextChanged = [&](const std::optional<QString> &t) { seen << t; };
    f.model.startOrPause();
    // No runPending is needed here, because advance also runs what is already due.
    f.queue.advance(10);
    QCOMPARE(seen.size(), 11);
    QCOMPARE(seen.last(), text);
}

void tst_PomodoroModel::chooseSoundAndVolume_data()
{
    QTest::addColumn<std::optional<QString>>("id");
    QTest::addColumn<double>("volume");
    QTest::addColumn<std::optional<QString>>("storedID");
    QTest::addColumn<double>("storedVolume");
    QTest::addColumn<int>("saves");
    // Rows: the id and volume already stored cause no save; a 65-character id is stored as no
    // sound; volume 2 is clamped to 1.0; no sound is stored as nullopt. Each of the last three
    // changes one field and so saves once.
    QTest::newRow("same as stored") << std::optional(u"cafe"_s) << 0.5 << std::optional(u"cafe"_s) << 0.5
                                    << 0;
    QTest::newRow("65 characters") << std::optional(QString(65, u'a')) << 0.5 << std::optional<QString>()
                                   << 0.5 << 1;
    QTest::newRow("volume 2") << std::optional(u"cafe"_s) << 2.0 << std::optional(u"cafe"_s) << 1.0 << 1;
    QTest::newRow("no sound") << std::optional<QString>() << 0.5 << std::optional<QString>() << 0.5 << 1;
}

void tst_PomodoroModel::chooseSoundAndVolume()
{
    QFETCH(std::optional<QString>, id);
    QFETCH(double, volume);
    QFETCH(std::optional<QString>, storedID);
    QFETCH(double, storedVolume);
    QFETCH(int, saves);
    Fixture f(with([](PomodoroSettings &s) { s.focusSoundID = u"cafe"_s; }));
    QSignalSpy changed(&f.tools, &ToolsSettingsModel::pomodoroChanged);
    f.model.chooseSound(id);
    f.model.setVolume(volume);
    // saves counts the pomodoroChanged emissions across both calls, so a call that changes nothing
    // emits nothing.
    QCOMPARE(changed.size(), saves);
    QCOMPARE(f.tools.pomodoro().focusSoundID, storedID);
    QCOMPARE(f.tools.pomodoro().soundVolume, storedVolume);
    // This also holds in the zero-save row, so the stored value there comes from the Fixture's
    // setPomodoro.
    QVERIFY(f.store.storedData(u"orvi.settings.pomodoro"_s).has_value());
}

// With default settings the line reads idle focus 1 of 4, durations 25/5/15 with a cycle of 4, no
// focus sound at 50% volume and notifications authorized.
void tst_PomodoroModel::diagnostics()
{
    Fixture f;
    QCOMPARE(f.model.diagnosticText(),
        u"estado idle, fase focus (Foco 1 de 4); focos concluídos na sessão: 0; durações 25/5/15 min, ciclo "
        u"de 4; "
        u"início automático: não; som de foco: nenhum (parado), volume 50%; som de fim: sim; contador na "
        u"bandeja: "
        u"não; notificações: ligadas, sistema: autorizado"_s);
}

QTEST_GUILESS_MAIN(tst_PomodoroModel)
#include "tst_PomodoroModel.moc"
