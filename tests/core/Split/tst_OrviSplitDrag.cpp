/*
 * QtTest checks for the split feature's window-drag helpers. OrviWindowDragDetector confirms a
 * drag once the pointer moves far enough from where it began. OrviSplitTitleBar::isGrabZone
 * decides from an accessibility role and a height whether a press lands in a draggable strip.
 * OrviSplitHysteresis switches between a small entry zone around an anchor and a larger exit zone
 * around a tray, and OrviLogThrottle spaces log lines by time. Each helper is a plain value, so
 * the tests drive it with direct calls and inspect its public fields.
 */
#include "core/Split/OrviLogThrottle.hpp"
#include "core/Split/OrviSplitHysteresis.hpp"
#include "core/Split/OrviSplitTitleBar.hpp"
#include "core/Split/OrviWindowDragDetector.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Role = std::optional<QString>;
using Top = std::optional<double>;
// These declarations let QTest columns and QFETCH carry the optional role and optional top values.
Q_DECLARE_METATYPE(Role)
Q_DECLARE_METATYPE(Top)

class tst_OrviSplitDrag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detectorNeedsAStartOrigin();
    void detectorConfirmsAtThreePoints_data();
    void detectorConfirmsAtThreePoints();
    void detectorStaysConfirmedUntilEnded();
    void grabZone_data();
    void grabZone();
    void hysteresis_data();
    void hysteresis();
    void hysteresisReset();
    void throttle();
};

void tst_OrviSplitDrag::detectorNeedsAStartOrigin()
{
    OrviWindowDragDetector detector;
    // update returns false both before any begin and after a begin with no origin, so a drag
    // cannot be confirmed without a start point.
    QVERIFY(!detector.update(Point {500, 500}));
    detector.begin(std::nullopt);
    QVERIFY(!detector.update(Point {500, 500}));
    QVERIFY(!detector.isDraggingWindow);
}

void tst_OrviSplitDrag::detectorConfirmsAtThreePoints_data()
{
    QTest::addColumn<Point>("to");
    QTest::addColumn<bool>("confirmed");
    // The threshold is a straight-line distance of 3 and is inclusive: 3 along one axis confirms
    // and 2.9 does not. The diagonal (2.2, 2.2) is about 3.11 and confirms, while (2.1, 2.1) is
    // about 2.97 and does not.
    QTest::newRow("3 to the right") << Point {103, 50} << true;
    QTest::newRow("2.9 to the right") << Point {102.9, 50} << false;
    QTest::newRow("3 up") << Point {100, 47} << true;
    QTest::newRow("diagonal 3.11") << Point {102.2, 52.2} << true;
    QTest::newRow("diagonal 2.97") << Point {102.1, 52.1} << false;
    QTest::newRow("not moved") << Point {100, 50} << false;
}

void tst_OrviSplitDrag::detectorConfirmsAtThreePoints()
{
    QFETCH(Point, to);
    QFETCH(bool, confirmed);
    OrviWindowDragDetector detector;
    detector.begin(Point {100, 50});
    QCOMPARE(detector.update(to), confirmed);
    QCOMPARE(detector.isDraggingWindow, confirmed);
}

void tst_OrviSplitDrag::detectorStaysConfirmedUntilEnded()
{
    OrviWindowDragDetector detector;
    detector.begin(Point {0, 0});
    QVERIFY(detector.update(Point {3, 0}));
    // Once confirmed the state latches, so a missing point or a return to the origin still reports
    // a drag until end.
    QVERIFY(detector.update(std::nullopt));
    QVERIFY(detector.update(Point {0, 0}));
    detector.end();
    // end restores the default state, so later updates fail until begin is called again, and a new
    // begin starts unconfirmed.
    QCOMPARE(detector, OrviWindowDragDetector {});
    QVERIFY(!detector.update(Point {40, 40}));
    detector.begin(Point {0, 0});
    QVERIFY(!detector.isDraggingWindow);
}

void tst_OrviSplitDrag::grabZone_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<double>("pointY");
    QTest::addColumn<Top>("top");
    QTest::addColumn<bool>("grab");
    const Top top = 100.0;
    // With the window top at 100, any press from the top edge down to 40 below grabs whatever the
    // role, and the 40 boundary is inclusive.
    QTest::newRow("10 below, any role") << Role(u"AXButton"_s) << 110.0 << top << true;
    QTest::newRow("10 below, no role") << Role() << 110.0 << top << true;
    QTest::newRow("40 below is the edge") << Role() << 140.0 << top << true;
    QTest::newRow("40.5 below, no role") << Role() << 140.5 << top << false;
    // Between 40 and 80 below, toolbar and window roles still grab while button, static text or no
    // role do not. Past 80 even a toolbar fails.
    QTest::newRow("60 below on a toolbar") << Role(u"AXToolbar"_s) << 160.0 << top << true;
    QTest::newRow("60 below on a button") << Role(u"AXButton"_s) << 160.0 << top << false;
    QTest::newRow("60 below on static text") << Role(u"AXStaticText"_s) << 160.0 << top << false;
    QTest::newRow("80 below on a window") << Role(u"AXWindow"_s) << 180.0 << top << true;
    QTest::newRow("81 below on a toolbar") << Role(u"AXToolbar"_s) << 181.0 << top << false;
    // A point above the top edge never grabs, even on a title bar role.
    QTest::newRow("above the top edge") << Role(u"AXTitleBar"_s) << 95.0 << top << false;
    // Without a known top only the role decides: static text and title bar grab, while a button or
    // no role does not.
    QTest::newRow("no top, static text") << Role(u"AXStaticText"_s) << 500.0 << Top() << true;
    QTest::newRow("no top, title bar") << Role(u"AXTitleBar"_s) << 500.0 << Top() << true;
    QTest::newRow("no top, button") << Role(u"AXButton"_s) << 500.0 << Top() << false;
    QTest::newRow("no top, no role") << Role() << 500.0 << Top() << false;
}

void tst_OrviSplitDrag::grabZone()
{
    QFETCH(Role, role);
    QFETCH(double, pointY);
    QFETCH(Top, top);
    QFETCH(bool, grab);
    QCOMPARE(OrviSplitTitleBar::isGrabZone(role, pointY, top), grab);
}

void tst_OrviSplitDrag::hysteresis_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("after");
    // Anchor (656, 958, 200, 24); tray (386, 808, 740, 174).
    QTest::newRow("50 below the anchor enters") << false << Point {756, 908} << true;
    QTest::newRow("61 below the anchor does not") << false << Point {756, 897} << false;
    // The exit zone is the tray widened by 60 on each side, extended 70 below and 40 above, giving
    // (326, 738, 860, 284), so y 743 stays and y 733 leaves.
    QTest::newRow("65 below the tray stays") << true << Point {756, 743} << true;
    QTest::newRow("75 below the tray leaves") << true << Point {756, 733} << false;
    QTest::newRow("85 beside the anchor never enters") << false << Point {571, 970} << false;
    QTest::newRow("80 beside the anchor is the edge") << false << Point {576, 970} << true;
    QTest::newRow("55 beside the tray stays") << true << Point {331, 900} << true;
    QTest::newRow("65 beside the tray leaves") << true << Point {321, 900} << false;
    // Zone edges include the minimum and exclude the maximum: x 576 enters, while y 1022, which is
    // 958 + 24 + 40, is outside.
    QTest::newRow("just under 40 above the anchor") << false << Point {756, 1021.9} << true;
    QTest::newRow("40 above the anchor is outside") << false << Point {756, 1022} << false;
    // While inactive only the enter zone counts, so a point over the tray but outside that zone
    // does not activate.
    QTest::newRow("over the tray but far from the anchor") << false << Point {400, 850} << false;
}

void tst_OrviSplitDrag::hysteresis()
{
    QFETCH(bool, active);
    QFETCH(Point, point);
    QFETCH(bool, after);
    OrviSplitHysteresis h;
    h.isActive = active;
    // update picks the zone from the current isActive, stores the result in isActive and returns
    // it.
    QCOMPARE(h.update(point, {656, 958, 200, 24}, {386, 808, 740, 174}), after);
    QCOMPARE(h.isActive, after);
}

void tst_OrviSplitDrag::hysteresisReset()
{
    QCOMPARE(OrviSplitHysteresis::enterZone({656, 958, 200, 24}), (Rect {576, 898, 360, 124}));
    QCOMPARE(OrviSplitHysteresis::exitZone({386, 808, 740, 174}), (Rect {326, 738, 860, 284}));
    OrviSplitHysteresis h;
    // (756, 970) lies in the enter zone, so the first update activates, and reset then clears
    // isActive.
    QVERIFY(h.update({756, 970}, {656, 958, 200, 24}, {386, 808, 740, 174}));
    h.reset();
    QVERIFY(!h.isActive);
}

void tst_OrviSplitDrag::throttle()
{
    // The interval is 0.5 and no time has been logged yet, so the first call logs.
    OrviLogThrottle throttle {0.5, std::nullopt};
    QVERIFY(throttle.shouldLog(10.0));
    QVERIFY(!throttle.shouldLog(10.4));
    // The interval is inclusive: 10.5 is exactly 0.5 after 10.0 and logs. 10.6 is measured from
    // 10.5, so it is suppressed.
    QVERIFY(throttle.shouldLog(10.5));
    QVERIFY(!throttle.shouldLog(10.6));
    throttle.reset();
    // reset clears the last logged time, so the next call logs and records 10.6.
    QVERIFY(throttle.shouldLog(10.6));
    QCOMPARE(throttle.last, std::optional<double>(10.6));
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(tst_OrviSplitDrag)
#include "tst_OrviSplitDrag.moc"
