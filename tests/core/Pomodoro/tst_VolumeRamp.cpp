/*
 * Qt Test cases for VolumeRamp, which keeps a current level, a target level and a step in level
 * per second. The constructor clamps a level into 0–1 and sets the target to it with step 0.
 * fade() picks a target and the step needed to reach it in the given seconds. advance() moves
 * current toward target by step times elapsed seconds and returns the new level, and isIdle()
 * reports whether current has reached target.
 */
#include "core/Pomodoro/VolumeRamp.hpp"

#include <QTest>
#include <limits>

using namespace orvi;

namespace {
// Sets the three fields directly, bypassing the constructor's clamping and fade(), so that
// expected values can be stated exactly.
VolumeRamp made(double current, double target, double step)
{
    VolumeRamp ramp;
    ramp.current = current;
    ramp.target = target;
    ramp.step = step;
    return ramp;
}
} // namespace

class tst_VolumeRamp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void construct_data();
    void construct();
    void fade_data();
    void fade();
    void advance_data();
    void advance();
};

void tst_VolumeRamp::construct_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("current");
    QTest::newRow("inside") << 0.3 << 0.3;
    QTest::newRow("above") << 1.5 << 1.0;
    QTest::newRow("below") << -0.5 << 0.0;
}

void tst_VolumeRamp::construct()
{
    QFETCH(double, level);
    QFETCH(double, current);
    const VolumeRamp ramp(level);
    QCOMPARE(ramp.current, current);
    QCOMPARE(ramp.target, current);
    QCOMPARE(ramp.step, 0.0);
    QVERIFY(ramp.isIdle());
}

// The step is the distance divided by the time and is always positive: 0 to 1 over 1.5 s gives
// 1/1.5 = 2/3, and 0.5 down to 0 over 1 s gives 0.5. A target above 1 is clamped to 1, and a NaN
// target counts as 0. A duration that is zero, negative or infinite makes current jump straight to
// the target with step 0.
void tst_VolumeRamp::fade_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<VolumeRamp>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("up over 1.5 s") << 0.0 << 1.0 << 1.5 << made(0, 1, 2.0 / 3.0);
    QTest::newRow("down over 1 s") << 0.5 << 0.0 << 1.0 << made(0.5, 0, 0.5);
    QTest::newRow("target above 1") << 0.0 << 2.0 << 1.0 << made(0, 1, 1);
    QTest::newRow("target not a number") << 0.5 << qQNaN() << 0.5 << made(0.5, 0, 1);
    QTest::newRow("no duration jumps") << 0.0 << 0.4 << 0.0 << made(0.4, 0.4, 0);
    QTest::newRow("negative duration jumps") << 0.9 << 0.4 << -3.0 << made(0.4, 0.4, 0);
    QTest::newRow("endless duration jumps") << 0.9 << 0.4 << inf << made(0.4, 0.4, 0);
}

void tst_VolumeRamp::fade()
{
    QFETCH(double, start);
    QFETCH(double, to);
    QFETCH(double, seconds);
    QFETCH(VolumeRamp, expected);
    VolumeRamp ramp(start);
    ramp.fade(to, seconds);
    QCOMPARE(ramp.current, expected.current);
    QCOMPARE(ramp.target, expected.target);
    QCOMPARE(ramp.step, expected.step);
}

// Every row fades over 1.5 s, so the step is 2/3: 0.05 s moves 0 up to about 0.0333, and 0.75 s
// moves 1 down to 0.5. Too much time stops exactly at the target and leaves the ramp idle. Zero or
// negative time leaves the level unchanged and the ramp not idle.
void tst_VolumeRamp::advance_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("idle");
    QTest::newRow("one frame up") << 0.0 << 1.0 << 0.05 << 0.0333333333333333 << false;
    QTest::newRow("past the end") << 0.0 << 1.0 << 10.0 << 1.0 << true;
    QTest::newRow("one frame down") << 1.0 << 0.0 << 0.75 << 0.5 << false;
    QTest::newRow("down past the end") << 1.0 << 0.25 << 5.0 << 0.25 << true;
    QTest::newRow("no time") << 0.0 << 1.0 << 0.0 << 0.0 << false;
    QTest::newRow("time backwards") << 0.0 << 1.0 << -1.0 << 0.0 << false;
}

void tst_VolumeRamp::advance()
{
    QFETCH(double, start);
    QFETCH(double, to);
    QFETCH(double, elapsed);
    QFETCH(double, level);
    QFETCH(bool, idle);
    VolumeRamp ramp(start);
    ramp.fade(to, 1.5);
    QCOMPARE(ramp.advance(elapsed), level);
    QCOMPARE(ramp.current, level);
    QCOMPARE(ramp.isIdle(), idle);
}

// Runs without any application object.
QTEST_APPLESS_MAIN(tst_VolumeRamp)
#include "tst_VolumeRamp.moc"
