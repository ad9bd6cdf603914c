/*
 * Exercises the Tolpa mascot planner and its metrics: mode selection from the on flags and the
 * active island segments, the capsule size each set of segments needs, and the frames laid out
 * inside that size. Several tests chain the calls, so collapsedSize feeds layout in the same way
 * callers do: first pick a mode, then a size, then a layout. Expected widths are written as sums
 * of inset, mascot, gap, segment and trailing parts so each number can be traced. The final tests
 * cover how the window grows downward for the paws and which bottom strip stays inert.
 */
#include "core/Layout/OrviTolpaMetrics.hpp"
#include "core/Layout/OrviTolpaPlanner.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Segments = QList<IslandSegment>;
using enum IslandSegment;

// Registers the enum with the meta-type system so it can be a QTest data column and be read back
// through QFETCH.
Q_DECLARE_METATYPE(orvi::OrviTolpaMode)

class tst_OrviTolpaPlanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawValues();
    void isOn();
    void mode_data();
    void mode();
    void collapsedSize_data();
    void collapsedSize();
    void islandSize_data();
    void islandSize();
    void layoutIdleCentered();
    void layoutWithMusicWorkedExample();
    void layoutWithActivity();
    void layoutNarrowsTheGroupWhenTooSmall();
    void layoutDisabledKeepsTheSize();
    void tinyCapsule();
    void metrics();
    void windowExtension();
    void inertStrip_data();
    void inertStrip();
};

// Raw strings round-trip through rawValue and fromRaw, and fromRaw is case-sensitive: "withmusic"
// is rejected although "withMusic" is a valid case.
void tst_OrviTolpaPlanner::rawValues()
{
    QCOMPARE(OrviTolpaModes::allCases(),
        (QList<OrviTolpaMode> {OrviTolpaMode::disabled, OrviTolpaMode::idleCentered, OrviTolpaMode::withMusic,
            OrviTolpaMode::withActivity}));
    for (const OrviTolpaMode m : OrviTolpaModes::allCases())
        QCOMPARE(OrviTolpaModes::fromRaw(OrviTolpaModes::rawValue(m)), m);
    QCOMPARE(OrviTolpaModes::rawValue(OrviTolpaMode::idleCentered), u"idleCentered"_s);
    QVERIFY(!OrviTolpaModes::fromRaw(u"withmusic"_s));
    QCOMPARE(OrviTolpaImages::assetName(OrviTolpaImage::headphones), u"tolpa-fone"_s);
    QCOMPARE(OrviTolpaImages::assetName(OrviTolpaImage::looking), u"tolpa-olhando"_s);
    QCOMPARE(OrviTolpaImages::fromRaw(u"looking"_s), OrviTolpaImage::looking);
    QCOMPARE(OrviTolpaPawStyles::rawValue(OrviTolpaPawStyle::insideFlush), u"insideFlush"_s);
    QCOMPARE(OrviTolpaPawStyles::allCases().size(), 2);
}

// isOn is true only when all three flags are set; each row clears a single flag.
void tst_OrviTolpaPlanner::isOn()
{
    QVERIFY(OrviTolpaPlanner::isOn(true, true, true));
    QVERIFY(!OrviTolpaPlanner::isOn(false, true, true));
    QVERIFY(!OrviTolpaPlanner::isOn(true, false, true));
    QVERIFY(!OrviTolpaPlanner::isOn(true, true, false));
}

void tst_OrviTolpaPlanner::mode_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<OrviTolpaMode>("mode");
    // When the planner is off, the result is disabled even though a music segment is present.
    QTest::newRow("off") << false << Segments {music} << OrviTolpaMode::disabled;
    QTest::newRow("idle") << true << Segments {} << OrviTolpaMode::idleCentered;
    QTest::newRow("caffeine") << true << Segments {caffeine} << OrviTolpaMode::withActivity;
    // Music wins over other segments regardless of its position in the list.
    QTest::newRow("music among others") << true << Segments {pomodoro, music} << OrviTolpaMode::withMusic;
}

void tst_OrviTolpaPlanner::mode()
{
    QFETCH(bool, on);
    QFETCH(Segments, segments);
    QFETCH(OrviTolpaMode, mode);
    QCOMPARE(OrviTolpaPlanner::mode(on, segments), mode);
}

void tst_OrviTolpaPlanner::collapsedSize_data()
{
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<Size>("size");
    QTest::newRow("none") << Segments {} << Size {64, 24};
    QTest::newRow("caffeine raised to the minimum") << Segments {caffeine} << Size {130, 26};
    // Music width traced: 12 − 50/96 ≈ 11.479 leading, 23.4375 mascot, 22 gap, 44 music segment
    // and 11 trailing, ≈ 111.917 in total; the height becomes 26 once any segment is present.
    QTest::newRow("music") << Segments {music} << Size {12 - 50.0 / 96 + 23.4375 + 22 + 44 + 11, 26};
    // 135 + 11/12 ≈ 135.917 is the music row plus an 8 pt spacing and a 16 pt caffeine segment,
    // the same sum that islandSize spells out below.
    QTest::newRow("music and caffeine") << Segments {music, caffeine} << Size {135 + 11.0 / 12, 26};
    // Four segments would exceed the cap, so the width is clamped to 200.
    QTest::newRow("all four capped") << Segments {music, pomodoro, meeting, caffeine} << Size {200, 26};
    // The leading part, 41.4375, equals the 18 pt inset plus the 23.4375 pt mascot used in
    // layoutWithActivity, followed by a 28 gap, the 72 meeting segment and 22 trailing.
    QTest::newRow("meeting") << Segments {meeting} << Size {41.4375 + 28 + 72 + 22, 26};
}

void tst_OrviTolpaPlanner::collapsedSize()
{
    QFETCH(Segments, segments);
    QFETCH(Size, size);
    const Size actual = OrviTolpaPlanner::collapsedSize(segments);
    // Width is compared with a tolerance because the expected sums involve fractions such as
    // 50/96; height is compared exactly.
    QVERIFY2(nearlyEqual(actual.width, size.width) && actual.height == size.height, QTest::toString(actual));
}

void tst_OrviTolpaPlanner::islandSize_data()
{
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<bool>("tolpa");
    QTest::addColumn<Size>("size");
    // Without the mascot, the plain island uses 90×24 when idle and raises music to 120, while the
    // mascot rows match collapsedSize; 419/12 is the 12 − 50/96 leading plus the 23.4375 mascot.
    QTest::newRow("plain idle") << Segments {} << false << Size {90, 24};
    QTest::newRow("plain music raised to 120") << Segments {music} << false << Size {120, 26};
    QTest::newRow("mascot idle") << Segments {} << true << Size {64, 24};
    QTest::newRow("mascot with music") << Segments {music} << true << Size {419.0 / 12 + 22 + 44 + 11, 26};
    QTest::newRow("mascot with caffeine raised to 130") << Segments {caffeine} << true << Size {130, 26};
    QTest::newRow("mascot with music and caffeine")
        << Segments {music, caffeine} << true << Size {419.0 / 12 + 22 + 44 + 8 + 16 + 11, 26};
}

void tst_OrviTolpaPlanner::islandSize()
{
    QFETCH(Segments, segments);
    QFETCH(bool, tolpa);
    QFETCH(Size, size);
    const Size actual = OrviTolpaPlanner::islandSize(segments, tolpa);
    QVERIFY2(nearlyEqual(actual.width, size.width) && actual.height == size.height, QTest::toString(actual));
}

// Idle centering: x = (64 − 21.5625) / 2 = 21.21875. The 23 pt frame starting at y 3.5 ends past
// the 24 pt capsule, which is why a 3.5 pt window extension is reported.
void tst_OrviTolpaPlanner::layoutIdleCentered()
{
    const OrviTolpaLayout l = OrviTolpaPlanner::layout(OrviTolpaMode::idleCentered, {}, {64, 24});
    QCOMPARE(l.tolpaFrame, (Rect {21.21875, 3.5, 21.5625, 23}));
    QCOMPARE(l.contentFrame, Rect {});
    QCOMPARE(l.image, OrviTolpaImage::looking);
    QCOMPARE(l.size, (Size {64, 24}));
    QVERIFY(l.showsTolpa() && l.hasPawOverhang());
    QCOMPARE(l.windowExtraBottom(), 3.5);
}

// Feeds collapsedSize into layout. The group's x of 56.917 is 111.917 − 11 − 44, and the mascot's
// right edge, 11.479 + 23.4375 = 34.917, lies exactly 22 before it.
void tst_OrviTolpaPlanner::layoutWithMusicWorkedExample()
{
    const Segments segments {music};
    const Size size = OrviTolpaPlanner::collapsedSize(segments);
    const OrviTolpaLayout l = OrviTolpaPlanner::layout(OrviTolpaMode::withMusic, segments, size);
    ORVI_COMPARE_RECT(l.tolpaFrame, (Rect {12 - 50.0 / 96, 3.5, 23.4375, 25}));
    ORVI_COMPARE_RECT(l.contentFrame, (Rect {56 + 11.0 / 12, 0, 44, 26}));
    // The group ends 11 pt before the right edge and starts 22 pt after the mascot.
    QVERIFY(nearlyEqual(size.width - l.contentFrame.maxX(), 11));
    QVERIFY(nearlyEqual(l.contentFrame.minX() - l.tolpaFrame.maxX(), 22));
    QCOMPARE(l.image, OrviTolpaImage::headphones);
}

// With an activity, the mascot stays at the fixed 18 pt inset, and the caffeine group is placed at
// 130 − 22 − 16 = 92.
void tst_OrviTolpaPlanner::layoutWithActivity()
{
    const OrviTolpaLayout l = OrviTolpaPlanner::layout(OrviTolpaMode::withActivity, {caffeine}, {130, 26});
    QCOMPARE(l.tolpaFrame, (Rect {18, 3.5, 23.4375, 25}));
    QCOMPARE(l.contentFrame, (Rect {92, 0, 16, 26})); // right-aligned at 22 pt
    QCOMPARE(l.image, OrviTolpaImage::looking);
}

void tst_OrviTolpaPlanner::layoutNarrowsTheGroupWhenTooSmall()
{
    // 18 + 23.4375 + 10 = 51.4375 is the nearest the group may come.
    OrviTolpaLayout l = OrviTolpaPlanner::layout(OrviTolpaMode::withActivity, {meeting}, {100, 26});
    // At width 100 the group is pinned at the 51.4375 floor and shrinks to 100 − 51.4375 =
    // 48.5625. At width 40 its width clamps to 0 instead of going negative.
    QCOMPARE(l.contentFrame, (Rect {51.4375, 0, 48.5625, 26}));
    l = OrviTolpaPlanner::layout(OrviTolpaMode::withActivity, {meeting}, {40, 26});
    QCOMPARE(l.contentFrame, (Rect {51.4375, 0, 0, 26}));
}

// A disabled layout keeps the size it is given, with an empty frame and no image, so it differs
// from the static disabled constant, whose size is empty.
void tst_OrviTolpaPlanner::layoutDisabledKeepsTheSize()
{
    const OrviTolpaLayout l = OrviTolpaPlanner::layout(OrviTolpaMode::disabled, {music}, {120, 26});
    QCOMPARE(l.size, (Size {120, 26}));
    QCOMPARE(l.tolpaFrame, Rect {});
    QVERIFY(!l.image);
    QVERIFY(l != OrviTolpaLayout::disabled);
    QVERIFY(!OrviTolpaLayout::disabled.showsTolpa());
    QVERIFY(!OrviTolpaLayout::disabled.hasPawOverhang());
    QCOMPARE(OrviTolpaLayout::disabled.windowExtraBottom(), 0.0);
    QCOMPARE(OrviTolpaLayout::disabled.size, Size {});
}

void tst_OrviTolpaPlanner::tinyCapsule()
{
    // Mascot size bottoms out at 0.9375×1 for a tiny height, and a NaN height gives the same floor
    // rather than propagating NaN.
    QCOMPARE(OrviTolpaMetrics::tolpaSize(1.5), (Size {0.9375, 1}));
    QCOMPARE(OrviTolpaMetrics::tolpaSize(qQNaN()), (Size {0.9375, 1}));
    const OrviTolpaLayout l = OrviTolpaPlanner::layout(OrviTolpaMode::idleCentered, {}, {10, 1.5});
    // In a 10 pt wide capsule the floor-sized mascot centers at (10 − 0.9375) / 2 = 4.53125.
    QCOMPARE(l.tolpaFrame, (Rect {4.53125, 3, 0.9375, 1}));
}

void tst_OrviTolpaPlanner::metrics()
{
    using namespace OrviTolpaMetrics;
    QCOMPARE(windowExtraBottom(OrviTolpaPawStyle::overhang), 3.5);
    QCOMPARE(windowExtraBottom(OrviTolpaPawStyle::insideFlush), 0.0);
    // scale(97) is 1.0, so at height 97 the scaled metrics equal their base values, such as the 10
    // pt music leading inset.
    QCOMPARE(scale(97), 1.0);
    QCOMPARE(musicLeadingInset(97), 10.0);
    QCOMPARE(segmentWidth(music), 44.0);
    QCOMPARE(segmentWidth(meeting), 72.0);
    QCOMPARE(OrviTolpaPlanner::groupWidth({}), 0.0);
    // groupWidth of no segments is 0, and music plus pomodoro is 104.
    QCOMPARE(OrviTolpaPlanner::groupWidth({music, pomodoro}), 104.0);
    QCOMPARE(effectiveTrailingInset({music}), 11.0);
    QCOMPARE(effectiveMinTrailingInset({caffeine}), 14.0);
    QCOMPARE(effectiveGap({caffeine}), 28.0);
    QCOMPARE(effectiveMinActiveWidth({music}), 100.0);
    QCOMPARE(verticalOffset(26, OrviTolpaPawStyle::overhang), 2.5);
    QCOMPARE(verticalOffset(97, OrviTolpaPawStyle::insideFlush), 3.0);
    QCOMPARE(cutRow(97, OrviTolpaPawStyle::insideFlush), 93.0);
    QCOMPARE(cutRow(97, OrviTolpaPawStyle::overhang), 93.5);
    QCOMPARE(fingertipOverhang(26, OrviTolpaPawStyle::insideFlush), 0.0);
    // Only the overhang paw style reaches below the capsule: 2.5 − 3·25/96 at height 26, against 0
    // for insideFlush.
    QVERIFY(nearlyEqual(fingertipOverhang(26, OrviTolpaPawStyle::overhang), 2.5 - 3 * 25.0 / 96));
    // reservedLeading is mascot + 18 inset + 28 gap = 69.4375. The minimum swaps the gap for 10,
    // giving the 51.4375 floor used in layoutNarrowsTheGroupWhenTooSmall.
    QCOMPARE(reservedLeading(26), 23.4375 + 18 + 28);
    QCOMPARE(reservedLeading(26, {caffeine}), 18 + 23.4375 + 28);
    QCOMPARE(minReservedLeading(26), 23.4375 + 18 + 10);
}

void tst_OrviTolpaPlanner::windowExtension()
{
    using OrviTolpaMetrics::collapsedWindowFrame;
    // The frame grows by the extra amount toward lower y and never below 0: y 950 gives 946.5 and
    // height 29.5; y 2 can only gain 2; y 0 gains nothing.
    QCOMPARE(collapsedWindowFrame({700, 950, 100, 26}, 3.5, 0), (Rect {700, 946.5, 100, 29.5}));
    QCOMPARE(collapsedWindowFrame({700, 2, 100, 26}, 3.5, 0), (Rect {700, 0, 100, 28}));
    QCOMPARE(collapsedWindowFrame({700, 0, 100, 26}, 3.5, 0), (Rect {700, 0, 100, 26}));
    // Negative or NaN extras leave the frame unchanged.
    QCOMPARE(collapsedWindowFrame({700, 950, 100, 26}, -1, 0), (Rect {700, 950, 100, 26}));
    QCOMPARE(collapsedWindowFrame({700, 950, 100, 26}, qQNaN(), 0), (Rect {700, 950, 100, 26}));
}

void tst_OrviTolpaPlanner::inertStrip_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("extra");
    QTest::addColumn<double>("strip");
    // The strip is window height minus the 26 pt capsule (29.5 → 3.5, 28 → 2), capped at the
    // extra.
    QTest::newRow("closed with paws") << 29.5 << 3.5 << 3.5;
    QTest::newRow("window shortened at the screen's bottom") << 28.0 << 3.5 << 2.0;
    // The cap is exceeded by up to half a point, so 30 still yields 4; an open panel, no paws, or
    // a window shorter than the capsule give 0.
    QTest::newRow("within the half-point slack") << 30.0 << 3.5 << 4.0;
    QTest::newRow("open panel") << 300.0 << 3.5 << 0.0;
    QTest::newRow("no paws") << 29.5 << 0.0 << 0.0;
    QTest::newRow("window shorter than the capsule") << 20.0 << 3.5 << 0.0;
}

void tst_OrviTolpaPlanner::inertStrip()
{
    QFETCH(double, window);
    QFETCH(double, extra);
    QFETCH(double, strip);
    QCOMPARE(OrviTolpaMetrics::inertBottomStrip(window, 26, extra), strip);
}

QTEST_GUILESS_MAIN(tst_OrviTolpaPlanner)
#include "tst_OrviTolpaPlanner.moc"
