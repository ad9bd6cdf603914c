/*
 * Checks the hover zone built around the collapsed island, the tracker that reports zone entries,
 * and the lookup of the screen that holds a point. Coordinates put y upward from the bottom, so a
 * screen's top edge is y + height. In the make rows, the zone starts 6 to the left of the pill and
 * 2 below it, and reaches one point past the screen's top. The zone is also clipped to the
 * screen's horizontal span.
 */
#include "core/Shell/ActivationZone.hpp"
#include "core/Shell/ScreenLocator.hpp"
#include "core/Shell/ZoneEntryTracker.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;

using Index = std::optional<qsizetype>;
// Registers the optional index as a metatype so that it can be a QTest data column.
Q_DECLARE_METATYPE(Index)

class tst_ActivationZone : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void make_data();
    void make();
    void contains_data();
    void contains();
    void trackerReportsOnlyEntries();
    void locate_data();
    void locate();
};

void tst_ActivationZone::make_data()
{
    QTest::addColumn<Rect>("collapsed");
    QTest::addColumn<Rect>("screen");
    QTest::addColumn<Rect>("zone");
    const Rect screen {0, 0, 1512, 982};
    // For example, 656 − 6 = 650, 200 + 12 = 212, 950 − 2 = 948, and 948 + 35 = 983, which is one
    // past the top at 982.
    QTest::newRow("centred pill") << Rect {656, 950, 200, 24} << screen << Rect {650, 948, 212, 35};
    QTest::newRow("at the left edge") << Rect {0, 950, 90, 24} << screen << Rect {0, 948, 96, 35};
    QTest::newRow("at the right edge") << Rect {1422, 950, 90, 24} << screen << Rect {1416, 948, 96, 35};
    QTest::newRow("second screen at negative x")
        << Rect {-1005, 1056, 90, 24} << Rect {-1920, 0, 1920, 1080} << Rect {-1011, 1054, 102, 27};
    // A pill right of the screen keeps its shifted x, 1994, but clipping leaves a width of 0.
    QTest::newRow("pill outside the screen gives no width")
        << Rect {2000, 950, 90, 24} << screen << Rect {1994, 948, 0, 35};
}

void tst_ActivationZone::make()
{
    QFETCH(Rect, collapsed);
    QFETCH(Rect, screen);
    QFETCH(Rect, zone);
    QCOMPARE(ActivationZone::make(collapsed, screen).rect, zone);
}

void tst_ActivationZone::contains_data()
{
    QTest::addColumn<Rect>("zone");
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("inside");
    const Rect zone {650, 948, 212, 35};
    QTest::newRow("bottom-left corner") << zone << Point {650, 948} << true;
    // Both edges are inclusive: 650 + 212 = 862 and 948 + 35 = 983 count as inside.
    QTest::newRow("top-right corner, past the screen") << zone << Point {862, 983} << true;
    QTest::newRow("just left") << zone << Point {649.9, 960} << false;
    QTest::newRow("just above") << zone << Point {700, 983.1} << false;
    // Zones with no area, or a negative one, contain no point, not even a point on the origin.
    QTest::newRow("empty zone, not even its origin") << Rect {10, 10, 0, 0} << Point {10, 10} << false;
    QTest::newRow("zero-width zone") << Rect {10, 10, 0, 5} << Point {10, 12} << false;
    QTest::newRow("negative zone") << Rect {10, 10, -5, -5} << Point {8, 8} << false;
}

void tst_ActivationZone::contains()
{
    QFETCH(Rect, zone);
    QFETCH(Point, point);
    QFETCH(bool, inside);
    QCOMPARE((ActivationZone {zone}).contains(point), inside);
}

void tst_ActivationZone::trackerReportsOnlyEntries()
{
    ZoneEntryTracker tracker;
    QVERIFY(!tracker.inside);
    QList<bool> reported;
    for (const bool inside : {true, true, false, true})
        reported.append(tracker.update(inside));
    // `update` returns true only when the state goes from outside to inside. Repeating the inside
    // state, or leaving, reports false.
    QCOMPARE(reported, (QList<bool> {true, false, false, true}));
    QVERIFY(tracker.inside);
}

void tst_ActivationZone::locate_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<Index>("index");
    QTest::newRow("first screen") << Point {700, 500} << Index {0};
    // A point on the edge that both screens share goes to the second screen. A point on an outer
    // edge, such as x = 3432 or y = 982, still counts for its screen.
    QTest::newRow("shared edge belongs to the second") << Point {1512, 500} << Index {1};
    QTest::newRow("right edge of the second, by the closed test") << Point {3432, 500} << Index {1};
    QTest::newRow("top edge of the first") << Point {700, 982} << Index {0};
    QTest::newRow("outside both") << Point {4000, 500} << Index {};
    QTest::newRow("below both") << Point {700, -1} << Index {};
}

void tst_ActivationZone::locate()
{
    QFETCH(Point, point);
    QFETCH(Index, index);
    QCOMPARE(ScreenLocator::index(point, {{0, 0, 1512, 982}, {1512, 0, 1920, 1080}}), index);
    // With no screens, every point gives an empty index.
    QCOMPARE(ScreenLocator::index(point, {}), Index {});
}

QTEST_GUILESS_MAIN(tst_ActivationZone)
#include "tst_ActivationZone.moc"
