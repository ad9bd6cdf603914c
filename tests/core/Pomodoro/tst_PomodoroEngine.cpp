/*
 * Drives PomodoroEngine with a wall clock the test sets by hand, passed in as the engine's Now
 * function. The engine moves through focus, short break and long break phases by way of start,
 * pause, toggle, skip, reset and apply. It reports phase ends through tick() as a list of
 * PomodoroPhaseEnded values. Remaining time, progress, the clock and the menu bar text are
 * computed against the current wall time. Static helpers format seconds as clock text and build
 * the notification texts for a phase change.
 */
#include "core/Pomodoro/PomodoroEngine.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QDateTime t0(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// A wall clock the test moves by hand, forward or back.
struct Wall {
    QDateTime now = t0;
    // The lambda captures the Wall by pointer, so each call reads the current now. The Wall must
    // therefore outlive the engine, and every test declares it before the engine.
    PomodoroEngine::Now fn()
    {
        return [this] { return now; };
    }
    // Seconds become milliseconds truncated toward zero; a negative value moves the clock back.
    void advance(double seconds) { now = now.addMSecs(qint64(seconds * 1000)); }
};

// cycles sets how many focus phases run before the long break; autoStart makes the next phase
// start by itself when one ends.
PomodoroSettings withCycles(qint64 cycles, bool autoStart = false)
{
    PomodoroSettings s;
    s.cyclesBeforeLongBreak = cycles;
    s.autoStartNext = autoStart;
    return s;
}
} // namespace

class tst_PomodoroEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newEngine();
    void pauseKeepsTheRemainder();
    void fullCycle();
    void lateTicks_data();
    void lateTicks();
    void clockJumpsBack();
    void skip_data();
    void skip();
    void resetKeepsCount();
    void applyLowersIndex();
    void clockText_data();
    void clockText();
    void menuBarText();
    void notificationText_data();
    void notificationText();
};

// Default settings show a 25-minute focus as the first of four. An idle engine has no end date and
// no menu bar text.
void tst_PomodoroEngine::newEngine()
{
    Wall wall;
    PomodoroEngine engine(PomodoroSettings(), wall.fn());
    QCOMPARE(engine.clock(), u"25:00"_s);
    QCOMPARE(engine.counterText(), u"Foco 1 de 4"_s);
    QCOMPARE(engine.progress(), 0.0);
    QCOMPARE(engine.menuBarText(), std::nullopt);
    QCOMPARE(engine.upcomingPhase(), PomodoroPhase::shortBreak);
    QCOMPARE(engine.state(), PomodoroRunState::idle);
    QVERIFY(!engine.phaseEndDate());
}

// 1500 - 10 leaves 1490 s, and an hour spent paused changes nothing. Starting again sets the end
// to now plus 1490, that is t0 + 10 + 3600 + 1490 s.
void tst_PomodoroEngine::pauseKeepsTheRemainder()
{
    Wall wall;
    PomodoroEngine engine(PomodoroSettings(), wall.fn());
    engine.start();
    wall.advance(10);
    QCOMPARE(engine.remaining(), 1490.0);
    QCOMPARE(engine.clock(), u"24:50"_s);
    engine.toggle();
    QCOMPARE(engine.state(), PomodoroRunState::paused);
    QVERIFY(!engine.phaseEndDate());
    wall.advance(3600);
    QCOMPARE(engine.remaining(), 1490.0);
    QVERIFY(engine.tick().isEmpty());
    engine.start();
    QCOMPARE(engine.phaseEndDate(), std::optional(t0.addSecs(10 + 3600 + 1490)));
}

// With two cycles, focus 1 ends into a short break and then focus 2, whose end brings the long
// break. After that the index returns to 1 while the completed count stays at 2. Each phase runs
// to one second before its end, where tick() returns nothing, then one second more, where it
// returns one end and the engine waits idle.
void tst_PomodoroEngine::fullCycle()
{
    Wall wall;
    PomodoroEngine engine(withCycles(2), wall.fn());
    const QList<std::tuple<PomodoroPhase, PomodoroPhase, qint64, qint64, QString>> steps {
        {PomodoroPhase::focus, PomodoroPhase::shortBreak, 1, 1, u"Pausa curta (após o foco 1 de 2)"_s},
        {PomodoroPhase::shortBreak, PomodoroPhase::focus, 2, 1, u"Foco 2 de 2"_s},
        {PomodoroPhase::focus, PomodoroPhase::longBreak, 2, 2, u"Pausa longa (fim do ciclo de 2)"_s},
        {PomodoroPhase::longBreak, PomodoroPhase::focus, 1, 2, u"Foco 1 de 2"_s},
    };
    for (const auto &[ended, next, index, count, counter] : steps) {
        engine.start();
        wall.advance(engine.totalSeconds() - 1);
        QVERIFY(engine.tick().isEmpty());
        wall.advance(1);
        QCOMPARE(engine.tick(), (QList<PomodoroPhaseEnded> {{ended, next, false}}));
        QCOMPARE(engine.phase(), next);
        QCOMPARE(engine.state(), PomodoroRunState::idle);
        QCOMPARE(engine.focusIndex(), index);
        QCOMPARE(engine.completedFocusCount(), count);
        QCOMPARE(engine.counterText(), counter);
    }
}

// Sleeping well past the end ends only the running focus. The short break then gets its full 300 s
// counted from the tick, and autoStart decides whether it runs.
void tst_PomodoroEngine::lateTicks_data()
{
    QTest::addColumn<double>("late");
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<PomodoroRunState>("state");
    QTest::addColumn<double>("remaining");
    // A sleep of three hours past the end ends only the running focus; the break runs whole from the tick.
    QTest::newRow("slept 3 h, auto") << 10800.0 << true << PomodoroRunState::running << 300.0;
    QTest::newRow("slept 3 h, wait") << 10800.0 << false << PomodoroRunState::idle << 300.0;
    QTest::newRow("clock jumped a day, auto") << 86400.0 << true << PomodoroRunState::running << 300.0;
    QTest::newRow("exactly at the end") << 0.0 << true << PomodoroRunState::running << 300.0;
}

void tst_PomodoroEngine::lateTicks()
{
    QFETCH(double, late);
    QFETCH(bool, autoStart);
    QFETCH(PomodoroRunState, state);
    QFETCH(double, remaining);
    Wall wall;
    PomodoroEngine engine(withCycles(4, autoStart), wall.fn());
    engine.start();
    wall.advance(1500 + late);
    // Past the end, remaining stops at 0 and progress at 1 rather than going negative or above 1.
    QCOMPARE(engine.remaining(), 0.0);
    QCOMPARE(engine.progress(), 1.0);
    QCOMPARE(engine.tick(),
        (QList<PomodoroPhaseEnded> {{PomodoroPhase::focus, PomodoroPhase::shortBreak, autoStart}}));
    QCOMPARE(engine.phase(), PomodoroPhase::shortBreak);
    QCOMPARE(engine.state(), state);
    QCOMPARE(engine.remaining(), remaining);
    QCOMPARE(engine.completedFocusCount(), 1);
    // The next tick right after ends nothing more.
    QVERIFY(engine.tick().isEmpty());
}

// A net move of -3000 s puts the wall clock before the start, so remaining becomes 1500 + 3000 =
// 4500 s, beyond the phase length, and progress stays at 0. The end is then reached after 4500 s
// more.
void tst_PomodoroEngine::clockJumpsBack()
{
    Wall wall;
    PomodoroEngine engine(PomodoroSettings(), wall.fn());
    engine.start();
    wall.advance(600);
    wall.advance(-3600);
    QVERIFY(engine.tick().isEmpty());
    QCOMPARE(engine.phase(), PomodoroPhase::focus);
    QCOMPARE(engine.remaining(), 4500.0);
    QCOMPARE(engine.progress(), 0.0);
    wall.advance(4500);
    QCOMPARE(engine.tick().size(), 1);
}

// Skipping moves to the next phase at its full length and adds no completed focus. A running phase
// keeps running and a paused one becomes idle. breaksFirst skips to the short break first, so the
// second skip reaches focus 2.
void tst_PomodoroEngine::skip_data()
{
    QTest::addColumn<int>("breaksFirst");
    QTest::addColumn<int>("action"); // 0 idle, 1 running, 2 paused
    QTest::addColumn<PomodoroPhase>("phase");
    QTest::addColumn<PomodoroRunState>("state");
    QTest::addColumn<qint64>("index");
    QTest::newRow("idle focus") << 0 << 0 << PomodoroPhase::shortBreak << PomodoroRunState::idle << qint64(1);
    QTest::newRow("running focus") << 0 << 1 << PomodoroPhase::shortBreak << PomodoroRunState::running
                                   << qint64(1);
    QTest::newRow("paused focus") << 0 << 2 << PomodoroPhase::shortBreak << PomodoroRunState::idle
                                  << qint64(1);
    QTest::newRow("running short break")
        << 1 << 1 << PomodoroPhase::focus << PomodoroRunState::running << qint64(2);
}

void tst_PomodoroEngine::skip()
{
    QFETCH(int, breaksFirst);
    QFETCH(int, action);
    QFETCH(PomodoroPhase, phase);
    QFETCH(PomodoroRunState, state);
    QFETCH(qint64, index);
    Wall wall;
    PomodoroEngine engine(PomodoroSettings(), wall.fn());
    if (breaksFirst)
        engine.skip();
    if (action >= 1)
        engine.start();
    if (action == 2)
        engine.pause();
    wall.advance(30);
    engine.skip();
    QCOMPARE(engine.phase(), phase);
    QCOMPARE(engine.state(), state);
    QCOMPARE(engine.focusIndex(), index);
    QCOMPARE(engine.completedFocusCount(), 0);
    QCOMPARE(engine.remaining(), engine.settings().seconds(phase));
}

// Three ticks end focus 1, the short break and focus 2, so two foci are completed. reset goes back
// to an idle focus 1 but keeps that count.
void tst_PomodoroEngine::resetKeepsCount()
{
    Wall wall;
    PomodoroEngine engine(withCycles(4, true), wall.fn());
    engine.start();
    wall.advance(1500);
    engine.tick();
    wall.advance(300);
    engine.tick();
    wall.advance(1500);
    engine.tick();
    QCOMPARE(engine.completedFocusCount(), 2);
    QCOMPARE(engine.focusIndex(), 2);
    engine.reset();
    QCOMPARE(engine.completedFocusCount(), 2);
    QCOMPARE(engine.focusIndex(), 1);
    QCOMPARE(engine.phase(), PomodoroPhase::focus);
    QCOMPARE(engine.state(), PomodoroRunState::idle);
    QVERIFY(!engine.phaseEndDate());
}

// Four skips walk from focus 1 through a short break, focus 2 and another short break to focus 3.
void tst_PomodoroEngine::applyLowersIndex()
{
    Wall wall;
    PomodoroEngine engine(PomodoroSettings(), wall.fn());
    engine.skip();
    engine.skip();
    engine.skip();
    engine.skip();
    QCOMPARE(engine.focusIndex(), 3);
    engine.start();
    PomodoroSettings shorter = withCycles(2);
    shorter.focusMinutes = 50;
    // Two cycles lower index 3 to 2. The longer focus leaves the running phase's end at t0 + 1500
    // s and shows only after reset.
    engine.apply(shorter);
    QCOMPARE(engine.focusIndex(), 2);
    QCOMPARE(engine.phaseEndDate(), std::optional(t0.addSecs(1500)));
    engine.reset();
    QCOMPARE(engine.clock(), u"50:00"_s);
    PomodoroSettings wild;
    // A focus of 0 minutes shows as one minute.
    wild.focusMinutes = 0;
    engine.apply(wild);
    QCOMPARE(engine.clock(), u"01:00"_s);
}

// Seconds round up: 59.2 gives 01:00 and 3599.5 gives 1:00:00. From an hour on, the hours lead
// without a leading zero, and negative or NaN input gives 00:00.
void tst_PomodoroEngine::clockText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << -5.0 << u"00:00"_s;
    QTest::newRow("zero") << 0.0 << u"00:00"_s;
    QTest::newRow("fraction up") << 59.2 << u"01:00"_s;
    QTest::newRow("under five") << 299.0 << u"04:59"_s;
    QTest::newRow("25 min") << 1500.0 << u"25:00"_s;
    QTest::newRow("rounds to an hour") << 3599.5 << u"1:00:00"_s;
    QTest::newRow("3 h") << 10800.0 << u"3:00:00"_s;
    QTest::newRow("not a number") << qQNaN() << u"00:00"_s;
}

void tst_PomodoroEngine::clockText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(PomodoroEngine::clockText(seconds), text);
}

// After 1 + 749 s the paused focus has 750 s left, shown as 12:30 with U+23F8. Skipping from the
// pause leaves the short break idle, and 48 s after starting it, 300 - 48 = 252 s shows as 04:12.
void tst_PomodoroEngine::menuBarText()
{
    Wall wall;
    PomodoroEngine engine(PomodoroSettings(), wall.fn());
    engine.start();
    wall.advance(1);
    QCOMPARE(engine.menuBarText(), std::optional(u"Foco 24:59"_s));
    wall.advance(749);
    engine.pause();
    QCOMPARE(engine.menuBarText(), std::optional(u"Foco 12:30 \u23F8"_s));
    engine.skip();
    engine.start();
    wall.advance(48);
    QCOMPARE(engine.menuBarText(), std::optional(u"Pausa 04:12"_s));
}

// The title names the phase that ended, and the body names the next phase with its default length
// of 15, 5 or 25 minutes.
void tst_PomodoroEngine::notificationText_data()
{
    QTest::addColumn<PomodoroPhase>("ended");
    QTest::addColumn<PomodoroPhase>("next");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::newRow("last focus") << PomodoroPhase::focus << PomodoroPhase::longBreak << u"Foco concluído"_s
                                << u"Hora da pausa longa: 15 min."_s;
    QTest::newRow("focus") << PomodoroPhase::focus << PomodoroPhase::shortBreak << u"Foco concluído"_s
                           << u"Hora da pausa curta: 5 min."_s;
    QTest::newRow("short") << PomodoroPhase::shortBreak << PomodoroPhase::focus << u"Pausa curta terminou"_s
                           << u"Hora de voltar ao foco: 25 min."_s;
    QTest::newRow("long") << PomodoroPhase::longBreak << PomodoroPhase::focus << u"Pausa longa terminou"_s
                          << u"Hora de voltar ao foco: 25 min."_s;
}

void tst_PomodoroEngine::notificationText()
{
    QFETCH(PomodoroPhase, ended);
    QFETCH(PomodoroPhase, next);
    QFETCH(QString, title);
    QFETCH(QString, body);
    const auto text = PomodoroNotificationText::make(ended, next, PomodoroSettings());
    QCOMPARE(text.title, title);
    QCOMPARE(text.body, body);
}

QTEST_APPLESS_MAIN(tst_PomodoroEngine)
#include "tst_PomodoroEngine.moc"
