/*
 * Checks the layout of the island: which activity segments are shown, the collapsed size, the
 * reading of the menu bar height, the vertical offset, the collapsed, expanded and hover frames,
 * clamping, and the test for leaving the open panel. Coordinates put y upward, so an item that
 * hangs by a top offset sits at screenTop − offset − height. The helpers below build ScreenMetrics
 * with a plain 24 pt bar, a built-in screen with two side rects and a 32 pt safe top, or a chosen
 * visible top.
 */
#include "core/Shell/IslandGeometry.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Segments = QList<IslandSegment>;
using enum IslandSegment;

// These metatypes let ScreenMetrics and IslandActivity be used as QTest data columns.
Q_DECLARE_METATYPE(orvi::ScreenMetrics)
Q_DECLARE_METATYPE(orvi::IslandActivity)

namespace {
ScreenMetrics plainScreen()
{
    return {{0, 0, 1512, 982}, {0, 0, 1512, 958}, 0, std::nullopt, std::nullopt, 24};
}

ScreenMetrics builtIn()
{
    // The visible frame ends at 945, so the visible area gives a menu-bar gap of 982 − 945 = 37.
    return {{0, 0, 1512, 982}, {0, 0, 1512, 945}, 32, Rect {0, 950, 706, 32}, Rect {806, 950, 706, 32}, 37};
}

ScreenMetrics withTop(double visibleTop, double safeAreaTop, std::optional<double> thickness)
{
    return {{0, 0, 1512, 982}, {0, 0, 1512, visibleTop}, safeAreaTop, std::nullopt, std::nullopt, thickness};
}
} // namespace

class tst_IslandGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segmentRawValues();
    void visibleSegments_data();
    void visibleSegments();
    void collapsedSize_data();
    void collapsedSize();
    void menuBarReading_data();
    void menuBarReading();
    void topOffset();
    void frames_data();
    void frames();
    void framesBelowATopPanel_data();
    void framesBelowATopPanel();
    void clamp_data();
    void clamp();
    void outsideExpanded_data();
    void outsideExpanded();
    void insideAreaOfTheOpenPanel();
};

void tst_IslandGeometry::segmentRawValues()
{
    QCOMPARE(IslandSegments::allCases(), (Segments {music, pomodoro, meeting, caffeine}));
    for (const IslandSegment s : IslandSegments::allCases())
        QCOMPARE(IslandSegments::fromRaw(IslandSegments::rawValue(s)), s);
    QCOMPARE(IslandSegments::rawValue(meeting), u"meeting"_s);
    QVERIFY(!IslandSegments::fromRaw(u"Music"_s));
    QVERIFY((IslandActivity {}).isIdle());
    // The four IslandActivity flags follow the segment order, so the third flag marks meeting as
    // active and caffeine as inactive.
    QVERIFY(!(IslandActivity {false, false, true, false}).isIdle());
    QVERIFY((IslandActivity {false, false, true, false}).isActive(meeting));
    QVERIFY(!(IslandActivity {false, false, true, false}).isActive(caffeine));
}

void tst_IslandGeometry::visibleSegments_data()
{
    QTest::addColumn<IslandActivity>("activity");
    QTest::addColumn<bool>("tolpa");
    QTest::addColumn<Segments>("segments");
    const IslandActivity all {true, true, true, true};
    QTest::newRow("idle") << IslandActivity {} << false << Segments {};
    QTest::newRow("music only") << IslandActivity {true, false, false, false} << false << Segments {music};
    // Shown segments keep the segment order. When one does not fit, it is skipped, and a later,
    // smaller one can still be shown.
    QTest::newRow("all four: meeting does not fit, caffeine does")
        << all << false << Segments {music, pomodoro, caffeine};
    QTest::newRow("all four with the mascot") << all << true << Segments {music, pomodoro, caffeine};
    QTest::newRow("meeting and caffeine")
        << IslandActivity {false, false, true, true} << false << Segments {meeting, caffeine};
    QTest::newRow("pomodoro and meeting with the mascot just fit")
        << IslandActivity {false, true, true, false} << true << Segments {pomodoro, meeting};
}

void tst_IslandGeometry::visibleSegments()
{
    QFETCH(IslandActivity, activity);
    QFETCH(bool, tolpa);
    QFETCH(Segments, segments);
    QCOMPARE(IslandGeometry::visibleSegments(activity, tolpa), segments);
}

void tst_IslandGeometry::collapsedSize_data()
{
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<Size>("size");
    // Idle gives 90×24. With any segment shown, the height becomes 26, a lone music segment is
    // widened to 120, and the width never exceeds 200.
    QTest::newRow("idle") << Segments {} << Size {90, 24};
    QTest::newRow("music raised to 120") << Segments {music} << Size {120, 26};
    QTest::newRow("three segments") << Segments {music, pomodoro, caffeine} << Size {152, 26};
    QTest::newRow("capped at 200") << Segments {music, pomodoro, meeting, caffeine} << Size {200, 26};
}

void tst_IslandGeometry::collapsedSize()
{
    QFETCH(Segments, segments);
    QFETCH(Size, size);
    const Size actual = IslandGeometry::collapsedSize(segments);
    QVERIFY2(nearlyEqual(actual.width, size.width) && actual.height == size.height, QTest::toString(actual));
}

void tst_IslandGeometry::menuBarReading_data()
{
    QTest::addColumn<ScreenMetrics>("screen");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("source");
    // The gap between the frame's top and the visible top is used when it is plausible: 982 − 945
    // = 37 here. Otherwise the reading tries the status-bar thickness, then the safe area, then a
    // default of 24, and the source text records the rejected gap.
    QTest::newRow("visible frame") << builtIn() << 37.0 << u"área visível"_s;
    QTest::newRow("status bar when the menu bar is hidden")
        << withTop(982, 0, 24) << 24.0 << u"altura da barra de status (área visível deu 0)"_s;
    QTest::newRow("status bar when the gap is implausible")
        << withTop(921, 0, 22) << 22.0 << u"altura da barra de status (área visível deu 61)"_s;
    QTest::newRow("safe area") << withTop(982, 32, std::nullopt) << 32.0
                               << u"margem segura do topo (área visível deu 0)"_s;
    QTest::newRow("fallback") << withTop(982, 0, std::nullopt) << 24.0
                              << u"padrão 24 px (área visível deu 0)"_s;
    // A gap of 12.5 is rejected, and the thickness of 17 is passed over as well, so the reading
    // falls to the default. The gap is printed with a dot, not a locale comma.
    QTest::newRow("fallback shows a fractional gap with a dot")
        << withTop(969.5, 0, 17) << 24.0 << u"padrão 24 px (área visível deu 12.5)"_s;
    QTest::newRow("fallback shows a negative gap")
        << withTop(987, 0, std::nullopt) << 24.0 << u"padrão 24 px (área visível deu -5)"_s;
    // A gap of exactly 982 − 964 = 18 is accepted, so the lower bound of the range is inclusive.
    QTest::newRow("range bounds are inclusive") << withTop(964, 0, std::nullopt) << 18.0 << u"área visível"_s;
}

void tst_IslandGeometry::menuBarReading()
{
    QFETCH(ScreenMetrics, screen);
    QFETCH(double, height);
    QFETCH(QString, source);
    const auto reading = IslandGeometry::menuBarReading(screen);
    QCOMPARE(reading.height, height);
    QCOMPARE(reading.source, source);
}

void tst_IslandGeometry::topOffset()
{
    // Centred in a 24 pt menu bar, an island as tall as the bar touches the top edge.
    QCOMPARE(IslandGeometry::topOffset(plainScreen(), 24), 0.0);
    // Centred: (24 − 20) / 2 = 2.
    QCOMPARE(IslandGeometry::topOffset(plainScreen(), 20), 2.0);
    // Under a housing, 4 pt below it rather than centred (5.5 would sit inside it).
    QCOMPARE(IslandGeometry::topOffset(builtIn(), 26), 36.0);
    ScreenMetrics tall = plainScreen();
    tall.visibleFrame.height = 982 - 60;
    tall.safeAreaTop = 10;
    QCOMPARE(IslandGeometry::topOffset(tall, 26), 17.0); // 17 > 10 + 4: the centred offset stands
}

void tst_IslandGeometry::frames_data()
{
    QTest::addColumn<ScreenMetrics>("screen");
    QTest::addColumn<Segments>("segments");
    QTest::addColumn<Rect>("collapsed");
    QTest::addColumn<Rect>("expanded");
    QTest::addColumn<Rect>("zone");
    // Music is 120 wide, so x = (1512 − 120) / 2 = 696 and y = 982 − 0 − 24 = 958. The panel hangs
    // from the same top: 982 − 320 = 662.
    QTest::newRow("island as tall as the menu bar at the top edge")
        << plainScreen() << Segments {music} << Rect {696, 958, 120, 24} << Rect {496, 662, 520, 320}
        << Rect {690, 956, 132, 27};
    // The offset is 36, so y = 982 − 36 − 24 = 922 and the panel sits at 982 − 36 − 320 = 626. The
    // zone still reaches 983: 920 + 63.
    QTest::newRow("4 pt below the housing") << builtIn() << Segments {} << Rect {711, 922, 90, 24}
                                            << Rect {496, 626, 520, 320} << Rect {705, 920, 102, 63};
    // On an 80-wide screen, both the 120-wide island and the 520-wide panel are cut to 80 − 2×8 =
    // 64, starting at x = 8.
    QTest::newRow("screen narrower than the island and the panel")
        << ScreenMetrics {{0, 0, 80, 500}, {0, 0, 80, 500}, 0, std::nullopt, std::nullopt, std::nullopt}
        << Segments {music} << Rect {8, 476, 64, 24} << Rect {8, 180, 64, 320} << Rect {2, 474, 76, 27};
    // With a zero screen, the hover zone keeps only its one point of height, past the top.
    QTest::newRow("zero-size screen collapses everything onto it")
        << ScreenMetrics {} << Segments {} << Rect {0, 0, 0, 0} << Rect {0, 0, 0, 0} << Rect {0, 0, 0, 1};
}

void tst_IslandGeometry::frames()
{
    QFETCH(ScreenMetrics, screen);
    QFETCH(Segments, segments);
    QFETCH(Rect, collapsed);
    QFETCH(Rect, expanded);
    QFETCH(Rect, zone);
    const IslandFrames f
        = IslandGeometry::frames(screen, {520, 320}, IslandGeometry::collapsedSize(segments));
    QCOMPARE(f.collapsed, collapsed);
    QCOMPARE(f.expanded, expanded);
    QCOMPARE(f.hoverZone, zone);
}

void tst_IslandGeometry::framesBelowATopPanel_data()
{
    QTest::addColumn<Rect>("frame");
    QTest::addColumn<Rect>("workArea");
    QTest::addColumn<Rect>("collapsed");
    QTest::addColumn<Rect>("expanded");
    QTest::addColumn<Rect>("zone");
    // A 1920x1080 primary screen; a 1280x720 one to its right, top edges aligned.
    QTest::newRow("no top panel: at the top edge")
        << Rect {0, 0, 1920, 1080} << Rect {0, 0, 1920, 1080} << Rect {928, 1056, 64, 24}
        << Rect {700, 760, 520, 320} << Rect {922, 1054, 76, 27};
    // The top panel ends 1080 − 1048 = 32 below the frame's top, so the island hangs at 1080 − 32
    // − 24 = 1024.
    QTest::newRow("a 32 px top bar: hangs below it")
        << Rect {0, 0, 1920, 1080} << Rect {0, 0, 1920, 1048} << Rect {928, 1024, 64, 24}
        << Rect {700, 728, 520, 320} << Rect {922, 1022, 76, 27};
    // Only a work area that is shorter at the top moves the island; a panel at the bottom raises y
    // but leaves the top at 1080.
    QTest::newRow("a bottom panel only: at the top edge")
        << Rect {0, 0, 1920, 1080} << Rect {0, 48, 1920, 1032} << Rect {928, 1056, 64, 24}
        << Rect {700, 760, 520, 320} << Rect {922, 1054, 76, 27};
    // On the second screen, x = 1920 + (1280 − 64) / 2 = 2528, and the top is 360 + 720 = 1080.
    QTest::newRow("second screen without a panel")
        << Rect {1920, 360, 1280, 720} << Rect {1920, 360, 1280, 720} << Rect {2528, 1056, 64, 24}
        << Rect {2300, 760, 520, 320} << Rect {2522, 1054, 76, 27};
    QTest::newRow("second screen with a 28 px top panel of its own")
        << Rect {1920, 360, 1280, 720} << Rect {1920, 360, 1280, 692} << Rect {2528, 1028, 64, 24}
        << Rect {2300, 732, 520, 320} << Rect {2522, 1026, 76, 27};
    // A work area that lies outside the frame, or one with zero height, is ignored, and the island
    // stays at the frame's top.
    QTest::newRow("another screen's work area leaves it whole")
        << Rect {1920, 360, 1280, 720} << Rect {0, 0, 1920, 1048} << Rect {2528, 1056, 64, 24}
        << Rect {2300, 760, 520, 320} << Rect {2522, 1054, 76, 27};
    QTest::newRow("a work area as tall as nothing leaves it whole")
        << Rect {0, 0, 1920, 1080} << Rect {0, 0, 1920, 0} << Rect {928, 1056, 64, 24}
        << Rect {700, 760, 520, 320} << Rect {922, 1054, 76, 27};
}

void tst_IslandGeometry::framesBelowATopPanel()
{
    QFETCH(Rect, frame);
    QFETCH(Rect, workArea);
    QFETCH(Rect, collapsed);
    QFETCH(Rect, expanded);
    QFETCH(Rect, zone);
    const IslandFrames f
        = IslandGeometry::frames(ScreenMetrics::belowTopPanel(frame, workArea), {520, 320}, {64, 24});
    QCOMPARE(f.collapsed, collapsed);
    QCOMPARE(f.expanded, expanded);
    QCOMPARE(f.hoverZone, zone);
}

void tst_IslandGeometry::clamp_data()
{
    QTest::addColumn<Rect>("rect");
    QTest::addColumn<Rect>("clamped");
    // The rect is moved inside the bounds. It is shrunk only when it is larger than the bounds, as
    // the 200-wide row cut to 100 shows.
    QTest::newRow("inside stays") << Rect {10, 10, 20, 20} << Rect {10, 10, 20, 20};
    QTest::newRow("pushed right") << Rect {-10, 5, 50, 20} << Rect {0, 5, 50, 20};
    QTest::newRow("pushed down and left") << Rect {90, 95, 20, 20} << Rect {80, 80, 20, 20};
    QTest::newRow("cut to the bounds") << Rect {-10, -10, 200, 50} << Rect {0, 0, 100, 50};
}

void tst_IslandGeometry::clamp()
{
    QFETCH(Rect, rect);
    QFETCH(Rect, clamped);
    QCOMPARE(IslandGeometry::clamp(rect, {0, 0, 100, 100}), clamped);
}

void tst_IslandGeometry::outsideExpanded_data()
{
    QTest::addColumn<Point>("mouse");
    QTest::addColumn<bool>("outside");
    // An open panel hanging 36 pt below the top edge of a 982 pt screen.
    QTest::newRow("inside") << Point {700, 800} << false;
    // The inside area reaches one point past the screen's top (983). Points up to there stay
    // inside, and 983.5 does not.
    QTest::newRow("top pixel row above the panel") << Point {700, 982} << false;
    QTest::newRow("one point past the top edge") << Point {700, 983} << false;
    QTest::newRow("beyond that") << Point {700, 983.5} << true;
    // The slack is 8 on the left, right and bottom sides, with inclusive edges: 496 − 8 = 488 is
    // inside, while 487 is outside.
    QTest::newRow("8 pt left is within the slack") << Point {488, 800} << false;
    QTest::newRow("9 pt left") << Point {487, 800} << true;
    QTest::newRow("8 pt below") << Point {700, 618} << false;
    QTest::newRow("more than 8 pt below") << Point {700, 617.9} << true;
}

void tst_IslandGeometry::outsideExpanded()
{
    QFETCH(Point, mouse);
    QFETCH(bool, outside);
    QCOMPARE(IslandGeometry::isOutsideExpanded(
                 mouse, {496, 626, 520, 320}, {0, 0, 1512, 982}, IslandGeometry::exitSlack),
        outside);
}

// The area is the panel grown by the slack, with its top raised to one point past the screen's
// top: 618 + 365 = 983 here, and on the upper screen 1674 + 389 = 982 + 1080 + 1.
void tst_IslandGeometry::insideAreaOfTheOpenPanel()
{
    // The slack around the panel, and up to one point past the screen's top.
    QCOMPARE(IslandGeometry::expandedInsideArea({496, 626, 520, 320}, {0, 0, 1512, 982}, 8),
        (Rect {488, 618, 536, 365}));
    // On a screen above the primary one.
    QCOMPARE(IslandGeometry::expandedInsideArea({496, 1682, 520, 320}, {0, 982, 1920, 1080}, 8),
        (Rect {488, 1674, 536, 389}));
}

QTEST_GUILESS_MAIN(tst_IslandGeometry)
#include "tst_IslandGeometry.moc"
