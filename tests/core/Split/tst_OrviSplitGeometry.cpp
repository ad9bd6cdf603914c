/*
 * Checks the pure geometry behind split snapping: how each layout maps to a unit rectangle and
 * then to a frame inside a screen's visible area, how rectangles flip between screen and window
 * coordinates using the primary screen's height, where the anchor sits on a screen, and how the
 * tray of four thumbnails hangs from that anchor and answers hit tests. Each check feeds fixed
 * numbers and compares exact results, so every data row is also a worked example of the rounding
 * and clamping rules.
 */
#include "core/Split/OrviSplitGeometry.hpp"
#include "core/Split/OrviSplitTray.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Layout = std::optional<OrviSplitLayout>;
// Registers the optional layout with Qt's metatype system; without it QTest::addColumn and QFETCH
// cannot carry the empty layout that rows use for text or points that must match nothing.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(OrviSplitLayout)

class tst_OrviSplitGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutsKeepTheirOrderTextsAndRawValues();
    void rawValuesMatchExactly_data();
    void rawValuesMatchExactly();
    void layoutFrames_data();
    void layoutFrames();
    void flipsBetweenCoordinates();
    void anchor_data();
    void anchor();
    void placedWindowsStayBelowTheAnchor_data();
    void placedWindowsStayBelowTheAnchor();
    void easing_data();
    void easing();
    void interpolationIsNotClamped();
    void trayHangsFromTheAnchor_data();
    void trayHangsFromTheAnchor();
    void hitTest_data();
    void hitTest();
    void thumbnailDrawsItsLayout_data();
    void thumbnailDrawsItsLayout();
};

void tst_OrviSplitGeometry::layoutsKeepTheirOrderTextsAndRawValues()
{
    const QList<OrviSplitLayout> expected {OrviSplitLayout::leftHalf, OrviSplitLayout::rightHalf,
        OrviSplitLayout::maximize, OrviSplitLayout::centered};
    // allCases fixes the order leftHalf, rightHalf, maximize, centered, the same order in which
    // the tray's first to fourth thumbnails answer hit tests below.
    QCOMPARE(OrviSplitLayouts::allCases(), expected);
    QStringList titles, raws;
    for (OrviSplitLayout layout : expected) {
        titles << OrviSplitLayouts::title(layout);
        raws << OrviSplitLayouts::rawValue(layout);
    }
    QCOMPARE(titles,
        (QStringList {u"Metade esquerda"_s, u"Metade direita"_s, u"Tela cheia"_s, u"Centralizada"_s}));
    QCOMPARE(raws, (QStringList {u"leftHalf"_s, u"rightHalf"_s, u"maximize"_s, u"centered"_s}));
    // Unit rectangles are fractions of the visible frame: right half starts at 0.5 and spans 0.5,
    // while centred covers the middle half across and 60 percent of the height from 0.2.
    QCOMPARE(OrviSplitLayouts::unitRect(OrviSplitLayout::rightHalf), (Rect {0.5, 0, 0.5, 1}));
    QCOMPARE(OrviSplitLayouts::unitRect(OrviSplitLayout::centered), (Rect {0.25, 0.2, 0.5, 0.6}));
}

void tst_OrviSplitGeometry::rawValuesMatchExactly_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<Layout>("layout");
    QTest::newRow("centered") << u"centered"_s << Layout(OrviSplitLayout::centered);
    QTest::newRow("leftHalf") << u"leftHalf"_s << Layout(OrviSplitLayout::leftHalf);
    // fromRaw needs an exact, case-sensitive match with no trimming; any other text, an empty one
    // included, gives no layout.
    QTest::newRow("other letter case") << u"Centered"_s << Layout();
    QTest::newRow("surrounding space") << u" maximize"_s << Layout();
    QTest::newRow("empty") << QString() << Layout();
}

void tst_OrviSplitGeometry::rawValuesMatchExactly()
{
    QFETCH(QString, raw);
    QFETCH(Layout, layout);
    QCOMPARE(OrviSplitLayouts::fromRaw(raw), layout);
}

void tst_OrviSplitGeometry::layoutFrames_data()
{
    QTest::addColumn<Rect>("visible");
    QTest::addColumn<OrviSplitLayout>("layout");
    QTest::addColumn<Rect>("frame");
    // On 1440 by 875 the unit rectangles scale exactly: centred is 0.25×1440 = 360, 0.2×875 = 175,
    // 0.5×1440 = 720 and 0.6×875 = 525.
    const Rect laptop {0, 0, 1440, 875};
    QTest::newRow("left half") << laptop << OrviSplitLayout::leftHalf << Rect {0, 0, 720, 875};
    QTest::newRow("right half") << laptop << OrviSplitLayout::rightHalf << Rect {720, 0, 720, 875};
    QTest::newRow("maximize") << laptop << OrviSplitLayout::maximize << laptop;
    QTest::newRow("centred") << laptop << OrviSplitLayout::centered << Rect {360, 175, 720, 525};
    // With 1001 points the half width 500.5 comes out as 500 for both halves, and the right half
    // starts at 501, so column 500 belongs to neither.
    const Rect odd {0, 0, 1001, 700};
    QTest::newRow("odd width, left") << odd << OrviSplitLayout::leftHalf << Rect {0, 0, 500, 700};
    QTest::newRow("odd width, right leaves a column")
        << odd << OrviSplitLayout::rightHalf << Rect {501, 0, 500, 700};
    // Half of 1001 would be 500.5 wide, below the 640 this row names as the centred minimum; 640
    // is then centred, (1001 − 640) / 2 = 180.5 giving 181, while the height stays 0.6×700 = 420.
    QTest::newRow("odd width, centred at its minimum")
        << odd << OrviSplitLayout::centered << Rect {181, 140, 640, 420};
    // A 600 by 400 screen is smaller than that minimum, so the centred frame fills the whole
    // visible area.
    QTest::newRow("small screen, centred takes it all")
        << Rect {0, 0, 600, 400} << OrviSplitLayout::centered << Rect {0, 0, 600, 400};
    // Offsets are added after scaling: on the screen at x 1512 centred starts at 1512 + 480 =
    // 1992, and 0.2×1056 = 211.2 and 0.6×1056 = 633.6 round to 211 and 634.
    const Rect second {1512, 0, 1920, 1056};
    QTest::newRow("second screen, left") << second << OrviSplitLayout::leftHalf << Rect {1512, 0, 960, 1056};
    QTest::newRow("second screen, right")
        << second << OrviSplitLayout::rightHalf << Rect {2472, 0, 960, 1056};
    QTest::newRow("second screen, centred")
        << second << OrviSplitLayout::centered << Rect {1992, 211, 960, 634};
    // Negative origins behave the same way: −1920 + 960 = −960.
    QTest::newRow("screen left of the primary, right half")
        << Rect {-1920, 100, 1920, 1080} << OrviSplitLayout::rightHalf << Rect {-960, 100, 960, 1080};
    // A negative width and height are normalised first, so {1440, 875, −1440, −875} is treated as
    // {0, 0, 1440, 875}.
    QTest::newRow("negative size is standardised")
        << Rect {1440, 875, -1440, -875} << OrviSplitLayout::leftHalf << Rect {0, 0, 720, 875};
}

void tst_OrviSplitGeometry::layoutFrames()
{
    QFETCH(Rect, visible);
    QFETCH(OrviSplitLayout, layout);
    QFETCH(Rect, frame);
    QCOMPARE(OrviSplitGeometry::frame(layout, visible), frame);
}

void tst_OrviSplitGeometry::flipsBetweenCoordinates()
{
    // Flipping maps y to primaryHeight − y − height and keeps x and size: 982 − 20 − 50 = 912; the
    // same formula undoes itself, and a point has no height, so 982 − 900 = 82.
    QCOMPARE(OrviSplitGeometry::cocoaToAX({10, 20, 100, 50}, 982), (Rect {10, 912, 100, 50}));
    QCOMPARE(OrviSplitGeometry::axToCocoa({10, 912, 100, 50}, 982), (Rect {10, 20, 100, 50}));
    QCOMPARE(OrviSplitGeometry::cocoaPointToAX({5, 900}, 982), (Point {5, 82}));
    // A screen above the primary one has negative window coordinates.
    QCOMPARE(OrviSplitGeometry::cocoaToAX({0, 982, 1920, 1080}, 982), (Rect {0, -1080, 1920, 1080}));
}

void tst_OrviSplitGeometry::anchor_data()
{
    QTest::addColumn<Rect>("screen");
    QTest::addColumn<double>("notchWidth");
    QTest::addColumn<double>("topHeight");
    QTest::addColumn<Rect>("anchor");
    // Anchors are centred across the screen with their top on the screen's top edge, so y = top −
    // height.
    const Rect main {0, 0, 1512, 982};
    // Without a notch width the anchor is 200 wide and without a top height 24 high: x = 756 − 100
    // = 656, y = 982 − 24 = 958.
    QTest::newRow("no notch, no top height") << main << 0.0 << 0.0 << Rect {656, 958, 200, 24};
    // A notch width replaces the 200, giving 756 − 92.5 = 663.5, and a 32-point top height gives y
    // = 950.
    QTest::newRow("notch and menu bar") << main << 185.0 << 32.0 << Rect {663.5, 950, 185, 32};
    // A negative notch width falls back to 200 just as zero does, while the top height still
    // applies.
    QTest::newRow("negative notch width") << main << -5.0 << 30.0 << Rect {656, 952, 200, 30};
    // On the second screen the centre is 1512 + 960 = 2472, so x = 2372, and its top is 1080.
    QTest::newRow("second screen") << Rect {1512, 0, 1920, 1080} << 0.0 << 24.0 << Rect {2372, 1056, 200, 24};
}

void tst_OrviSplitGeometry::anchor()
{
    QFETCH(Rect, screen);
    QFETCH(double, notchWidth);
    QFETCH(double, topHeight);
    QFETCH(Rect, anchor);
    QCOMPARE(OrviSplitGeometry::anchor(screen, notchWidth, topHeight), anchor);
}

void tst_OrviSplitGeometry::placedWindowsStayBelowTheAnchor_data()
{
    QTest::addColumn<Rect>("visible");
    QTest::addColumn<Rect>("anchor");
    QTest::addColumn<Rect>("below");
    // A pill 38 high over a desktop without a top bar: the top 38 points are left to it.
    QTest::newRow("pill over the whole screen")
        << Rect {0, 0, 1512, 982} << Rect {656, 944, 200, 38} << Rect {0, 0, 1512, 944};
    // Under a 24-point top bar, a 30-point pill reaches 6 points below it.
    QTest::newRow("pill past a top bar")
        << Rect {0, 0, 1512, 958} << Rect {656, 952, 200, 30} << Rect {0, 0, 1512, 952};
    // The anchor standing for a menu bar ends where the visible frame starts: nothing changes.
    QTest::newRow("anchor within the top bar")
        << Rect {0, 0, 1512, 958} << Rect {656, 958, 200, 24} << Rect {0, 0, 1512, 958};
    QTest::newRow("second screen") << Rect {1512, 0, 1920, 1080} << Rect {2372, 1046, 200, 34}
                                   << Rect {1512, 0, 1920, 1046};
    // The anchor spans x 656 to 856 and the frame ends at 600, so without horizontal overlap the
    // frame is left whole.
    QTest::newRow("anchor beside the frame")
        << Rect {0, 0, 600, 900} << Rect {656, 862, 200, 38} << Rect {0, 0, 600, 900};
}

void tst_OrviSplitGeometry::placedWindowsStayBelowTheAnchor()
{
    QFETCH(Rect, visible);
    QFETCH(Rect, anchor);
    QFETCH(Rect, below);
    QCOMPARE(OrviSplitGeometry::belowAnchor(visible, anchor), below);
}

void tst_OrviSplitGeometry::easing_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("eased");
    // easeOut clamps t to 0…1 first, so −0.5 and 2 give the end values; the half-way value 0.875
    // equals 1 − (1 − 0.5)³.
    QTest::newRow("before the start") << -0.5 << 0.0;
    QTest::newRow("start") << 0.0 << 0.0;
    QTest::newRow("half way") << 0.5 << 0.875;
    QTest::newRow("end") << 1.0 << 1.0;
    QTest::newRow("after the end") << 2.0 << 1.0;
}

void tst_OrviSplitGeometry::easing()
{
    QFETCH(double, t);
    QFETCH(double, eased);
    QCOMPARE(OrviSplitGeometry::easeOut(t), eased);
}

void tst_OrviSplitGeometry::interpolationIsNotClamped()
{
    const Rect from {0, 0, 100, 100};
    const Rect to {100, 200, 300, 400};
    // interpolate takes from + (to − from) × t per field, e.g. height 100 + 300 × 0.5 = 250; at t
    // = 2 it extrapolates to 100 + 300 × 2 = 700.
    QCOMPARE(OrviSplitGeometry::interpolate(from, to, 0.5), (Rect {50, 100, 200, 250}));
    QCOMPARE(OrviSplitGeometry::interpolate(from, to, 2), (Rect {200, 400, 500, 700}));
}

void tst_OrviSplitGeometry::trayHangsFromTheAnchor_data()
{
    QTest::addColumn<Rect>("anchor");
    QTest::addColumn<Rect>("tray");
    QTest::addColumn<double>("firstThumbX");
    QTest::addColumn<double>("thumbY");
    // The 740-wide tray is centred on the anchor, 756 − 370 = 386; its top matches the anchor's
    // top 982 and its height is 150 plus the anchor height, so 174 and y = 808, with thumbnails at
    // tray x + 40 and tray y + 46.
    QTest::newRow("pill") << Rect {656, 958, 200, 24} << Rect {386, 808, 740, 174} << 426.0 << 854.0;
    // A 32-high anchor makes the tray 182 high, lowering y to 800 and the thumbnails to 846, so
    // their tops (846 + 94 = 940) stay 10 below the anchor's bottom 950.
    QTest::newRow("taller anchor") << Rect {663.5, 950, 185, 32} << Rect {386, 800, 740, 182} << 426.0
                                   << 846.0;
    // Centre 200.5 minus 370 is −169.5, which rounds away from zero to −170 rather than up to
    // −169.
    QTest::newRow("half point rounds away from zero")
        << Rect {100.5, 976, 200, 24} << Rect {-170, 826, 740, 174} << -130.0 << 872.0;
    QTest::newRow("second screen") << Rect {2372, 1056, 200, 24} << Rect {2102, 906, 740, 174} << 2142.0
                                   << 952.0;
}

void tst_OrviSplitGeometry::trayHangsFromTheAnchor()
{
    QFETCH(Rect, anchor);
    QFETCH(Rect, tray);
    QFETCH(double, firstThumbX);
    QFETCH(double, thumbY);
    QCOMPARE(OrviSplitTray::width, 740.0);
    QCOMPARE(OrviSplitTray::frame(anchor), tray);
    const auto thumbs = OrviSplitTray::thumbnailFrames(tray, anchor.height);
    // Four thumbnails 150 by 94 step 170 apart, so 40 + 4 × 150 + 3 × 20 + 40 fills the 740 width.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(thumbs[size_t(i)], (Rect {firstThumbX + 170 * i, thumbY, 150, 94}));
}

void tst_OrviSplitGeometry::hitTest_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<Layout>("layout");
    // Tray (386, 808, 740, 174) under a 24-point anchor: thumbnails at y 854…948, x 426, 596, 766, 936.
    QTest::newRow("centre of the first") << Point {501, 900} << Layout(OrviSplitLayout::leftHalf);
    // Hit areas reach below the thumbnail bottom 854 by at least 30 but less than 35 points.
    QTest::newRow("label band, 30 below") << Point {501, 824} << Layout(OrviSplitLayout::leftHalf);
    QTest::newRow("35 below") << Point {501, 819} << Layout();
    // The 20-point gap is split evenly: the first thumbnail ends at 576 and owns up to but not
    // including 586, where the second's area begins.
    QTest::newRow("10 right of the first belongs to the second")
        << Point {586, 900} << Layout(OrviSplitLayout::rightHalf);
    QTest::newRow("just inside the first's slop") << Point {585.9, 900} << Layout(OrviSplitLayout::leftHalf);
    QTest::newRow("third") << Point {841, 900} << Layout(OrviSplitLayout::maximize);
    QTest::newRow("fourth's right slop") << Point {1095.9, 900} << Layout(OrviSplitLayout::centered);
    // The fourth ends at 1086 and keeps 10 of slop, so x 1096 is already outside.
    QTest::newRow("right of the fourth") << Point {1096, 900} << Layout();
    // Areas reach up to the anchor's bottom at y 958 and exclude it, so the anchor itself never
    // hits a thumbnail.
    QTest::newRow("top edge of the areas is outside") << Point {841, 958} << Layout();
    QTest::newRow("on the anchor") << Point {756, 970} << Layout();
}

void tst_OrviSplitGeometry::hitTest()
{
    QFETCH(Point, point);
    QFETCH(Layout, layout);
    // The tray and 24-point anchor height are those of the pill row in the tray test.
    QCOMPARE(OrviSplitTray::hitTest(point, {386, 808, 740, 174}, 24), layout);
}

void tst_OrviSplitGeometry::thumbnailDrawsItsLayout_data()
{
    QTest::addColumn<OrviSplitLayout>("layout");
    QTest::addColumn<Rect>("drawn");
    // Drawing uses a 138 by 82 area offset by 6: the halves are 66 wide with 6 between them (66 +
    // 6 + 66 = 138), and full screen takes the whole area.
    QTest::newRow("left half") << OrviSplitLayout::leftHalf << Rect {6, 6, 66, 82};
    QTest::newRow("right half") << OrviSplitLayout::rightHalf << Rect {78, 6, 66, 82};
    QTest::newRow("full screen") << OrviSplitLayout::maximize << Rect {6, 6, 138, 82};
    // Vertically the centred rectangle follows its unit rectangle: 6 + 0.2 × 82 = 22.4 and 0.6 ×
    // 82 = 49.2.
    QTest::newRow("centred") << OrviSplitLayout::centered << Rect {43.5, 22.4, 66, 49.2};
}

void tst_OrviSplitGeometry::thumbnailDrawsItsLayout()
{
    QFETCH(OrviSplitLayout, layout);
    QFETCH(Rect, drawn);
    ORVI_COMPARE_RECT(OrviSplitTray::layoutRect(layout, {138, 82}, 6), drawn);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object, since none of these
// checks needs one.
QTEST_APPLESS_MAIN(tst_OrviSplitGeometry)
#include "tst_OrviSplitGeometry.moc"
