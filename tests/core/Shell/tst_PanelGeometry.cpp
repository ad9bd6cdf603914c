/*
 * Checks the panel geometry for both shell styles on a few fixed screens. frames() places the
 * collapsed body and the expanded panel, and pillHeight() bounds the body height. defaultStyle()
 * chooses notch or pill from the screen's auxiliary top areas, and contentTopInset() gives where
 * content starts. Rects are in points with y growing upwards, so a frame's top edge is y plus
 * height. DensePanelMetrics is checked last for the tab strip insets.
 */
#include "core/Shell/DensePanelMetrics.hpp"
#include "core/Shell/PanelGeometry.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A built-in screen whose camera housing is 100 pt wide and 32 pt high, under a 37 pt menu bar.
ScreenMetrics builtIn()
{
    // The housing is the gap between the two auxiliary areas: the left ends at 706 and the right
    // starts at 806, giving 100 pt; the visible area stops at 945.
    return {{0, 0, 1512, 982}, {0, 0, 1512, 945}, 32, Rect {0, 950, 706, 32}, Rect {806, 950, 706, 32}, 37};
}

// An external screen to the right, without a housing, with a 25 pt menu bar.
ScreenMetrics external()
{
    return {{1512, 0, 1920, 1080}, {1512, 0, 1920, 1055}, 0, std::nullopt, std::nullopt, 24};
}

ScreenMetrics hiddenMenuBar()
{
    return {{0, 0, 1440, 900}, {0, 0, 1440, 900}, 0, std::nullopt, std::nullopt, std::nullopt};
}

// A plain screen of any size, with a visible area 24 pt shorter, no housing and no menu-bar
// height.
ScreenMetrics ofSize(double width, double height)
{
    return {{0, 0, width, height}, {0, 0, width, height - 24}, 0, std::nullopt, std::nullopt, std::nullopt};
}
} // namespace

Q_DECLARE_METATYPE(orvi::ScreenMetrics)
Q_DECLARE_METATYPE(orvi::ShellStyle)

class tst_PanelGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frames_data();
    void frames();
    void pillHeight_data();
    void pillHeight();
    void touchingAuxiliaryAreasHaveNoHousingButNotchStyle();
    void expandedSizeKeepsInsideTheScreen_data();
    void expandedSizeKeepsInsideTheScreen();
    void contentTopInset_data();
    void contentTopInset();
    void styleRawValuesAreCaseSensitive();
    void denseMetrics();
};

void tst_PanelGeometry::frames_data()
{
    QTest::addColumn<ShellStyle>("style");
    QTest::addColumn<ScreenMetrics>("screen");
    QTest::addColumn<Size>("pillSize");
    QTest::addColumn<double>("leading");
    QTest::addColumn<double>("trailing");
    QTest::addColumn<Rect>("collapsed");
    QTest::addColumn<Rect>("expanded");

    // The expanded panel is centred and hung from the top: x = (1512 − 520) / 2 = 496 and y = 982
    // − 320 = 662.
    QTest::newRow("notch: the closed body is the housing")
        << ShellStyle::notch << builtIn() << Size {200, 32} << 0.0 << 0.0 << Rect {706, 950, 100, 32}
        << Rect {496, 662, 520, 320};
    // The leading 150 is capped at 120 and the trailing 30 is kept, so x = 706 − 120 = 586 and
    // width = 120 + 100 + 30 = 250.
    QTest::newRow("notch: compact views widen it, 120 pt at most per side")
        << ShellStyle::notch << builtIn() << Size {200, 32} << 150.0 << 30.0 << Rect {586, 950, 250, 32}
        << Rect {496, 662, 520, 320};
    QTest::newRow("notch: negative compact widths count as none")
        << ShellStyle::notch << builtIn() << Size {200, 32} << -20.0 << -1.0 << Rect {706, 950, 100, 32}
        << Rect {496, 662, 520, 320};
    // The 40 pt request is cut to the 32 pt housing, and the 200 pt body is centred: (1512 − 200)
    // / 2 = 656.
    QTest::newRow("pill on the built-in screen: height capped at the housing")
        << ShellStyle::pill << builtIn() << Size {200, 40} << 0.0 << 0.0 << Rect {656, 950, 200, 32}
        << Rect {496, 662, 520, 320};
    // x = 1512 + (1920 − 200) / 2 = 2372, and the 25 pt height matches the gap between the
    // screen's top, 1080, and the visible area's top, 1055.
    QTest::newRow("external forced to notch: 200 x 25 centred")
        << ShellStyle::notch << external() << Size {200, 32} << 0.0 << 0.0 << Rect {2372, 1055, 200, 25}
        << Rect {2212, 760, 520, 320};
    // With the visible area as tall as the screen, the body falls back to 24 pt: y = 900 − 24 =
    // 876 and x = (1440 − 200) / 2 = 620.
    QTest::newRow("hidden menu bar forced to notch: 24 pt fallback")
        << ShellStyle::notch << hiddenMenuBar() << Size {200, 32} << 0.0 << 0.0 << Rect {620, 876, 200, 24}
        << Rect {460, 580, 520, 320};
    // A default ScreenMetrics has zero size, so the body is centred on x = 0 and sits just below y
    // = 0, and the panel shrinks to the 100 pt floor.
    QTest::newRow("zero-size screen: body at its corner, panel never below 100 pt")
        << ShellStyle::notch << ScreenMetrics {} << Size {200, 32} << 0.0 << 0.0 << Rect {-100, -24, 200, 24}
        << Rect {-50, -100, 100, 100};
}

void tst_PanelGeometry::frames()
{
    QFETCH(ShellStyle, style);
    QFETCH(ScreenMetrics, screen);
    QFETCH(Size, pillSize);
    QFETCH(double, leading);
    QFETCH(double, trailing);
    QFETCH(Rect, collapsed);
    QFETCH(Rect, expanded);
    const auto f = PanelGeometry::frames(style, screen, {520, 320}, pillSize, leading, trailing);
    QCOMPARE(f.collapsed, collapsed);
    QCOMPARE(f.expanded, expanded);
}

void tst_PanelGeometry::pillHeight_data()
{
    QTest::addColumn<ScreenMetrics>("screen");
    QTest::addColumn<double>("preferred");
    QTest::addColumn<double>("height");
    // The result stays between 22 pt and the housing height, or the menu-bar band on a screen
    // without a housing; NaN is treated as the minimum.
    QTest::newRow("request above the housing") << builtIn() << 40.0 << 32.0;
    QTest::newRow("request below the minimum") << builtIn() << 10.0 << 22.0;
    QTest::newRow("request in range") << builtIn() << 26.0 << 26.0;
    QTest::newRow("external menu bar") << external() << 40.0 << 25.0;
    QTest::newRow("hidden menu bar falls back to 24") << hiddenMenuBar() << 40.0 << 24.0;
    QTest::newRow("not a number lands on the minimum") << builtIn() << qQNaN() << 22.0;
}

void tst_PanelGeometry::pillHeight()
{
    QFETCH(ScreenMetrics, screen);
    QFETCH(double, preferred);
    QFETCH(double, height);
    QCOMPARE(PanelGeometry::pillHeight(screen, preferred), height);
}

void tst_PanelGeometry::touchingAuxiliaryAreasHaveNoHousingButNotchStyle()
{
    ScreenMetrics screen = builtIn();
    // The right area now starts at 706, where the left one ends, so the gap between them is zero
    // wide.
    screen.auxTopRight = Rect {706, 950, 806, 32}; // starts where the left one ends
    QVERIFY(screen.hasNotch());
    QVERIFY(!screen.notchRect());
    QCOMPARE(PanelGeometry::defaultStyle(screen), ShellStyle::notch);
    // Without a measurable housing the body is an assumed 200 pt one, centred.
    const auto f = PanelGeometry::frames(ShellStyle::notch, screen, {520, 320}, {200, 32}, 0, 0);
    QCOMPARE(f.collapsed, (Rect {656, 950, 200, 32}));

    // A screen with no auxiliary areas, or with only one after the reset below, defaults to the
    // pill.
    QCOMPARE(PanelGeometry::defaultStyle(external()), ShellStyle::pill);
    screen.auxTopLeft.reset();
    QCOMPARE(PanelGeometry::defaultStyle(screen), ShellStyle::pill);
}

void tst_PanelGeometry::expandedSizeKeepsInsideTheScreen_data()
{
    QTest::addColumn<double>("screenHeight");
    QTest::addColumn<double>("expectedHeight");
    // When the request does not fit, the height keeps 8 pt free at top and bottom, 300 − 16 = 284,
    // but never drops below 100, so 110 gives 100 rather than 94. In every row the panel's top
    // meets the screen's top.
    QTest::newRow("small screen keeps 8 pt per side") << 300.0 << 284.0;
    QTest::newRow("very small screen stops at 100") << 110.0 << 100.0;
    QTest::newRow("large screen gives the request") << 1080.0 << 320.0;
}

void tst_PanelGeometry::expandedSizeKeepsInsideTheScreen()
{
    QFETCH(double, screenHeight);
    QFETCH(double, expectedHeight);
    const auto f
        = PanelGeometry::frames(ShellStyle::pill, ofSize(800, screenHeight), {520, 320}, {90, 24}, 0, 0);
    QCOMPARE(f.expanded.height, expectedHeight);
    QCOMPARE(f.expanded.maxY(), screenHeight);
}

void tst_PanelGeometry::contentTopInset_data()
{
    QTest::addColumn<ShellStyle>("style");
    QTest::addColumn<ScreenMetrics>("screen");
    QTest::addColumn<double>("inset");
    // The notch insets are the body height plus 4: 32 + 4 = 36, 25 + 4 = 29 and 24 + 4 = 28. The
    // pill gives 10 here.
    QTest::newRow("pill") << ShellStyle::pill << builtIn() << 10.0;
    QTest::newRow("notch below the housing") << ShellStyle::notch << builtIn() << 36.0;
    QTest::newRow("notch below a 25 pt menu bar") << ShellStyle::notch << external() << 29.0;
    QTest::newRow("notch with the fallback") << ShellStyle::notch << hiddenMenuBar() << 28.0;
}

void tst_PanelGeometry::contentTopInset()
{
    QFETCH(ShellStyle, style);
    QFETCH(ScreenMetrics, screen);
    QFETCH(double, inset);
    QCOMPARE(PanelGeometry::contentTopInset(style, screen), inset);
}

void tst_PanelGeometry::styleRawValuesAreCaseSensitive()
{
    // Raw style names parse only in their exact lowercase spelling.
    QCOMPARE(ShellStyles::fromRaw(u"notch"_s), ShellStyle::notch);
    QCOMPARE(ShellStyles::fromRaw(u"pill"_s), ShellStyle::pill);
    QVERIFY(!ShellStyles::fromRaw(u"Notch"_s));
}

void tst_PanelGeometry::denseMetrics()
{
    QCOMPARE(DensePanelMetrics::contentSide({19, 24}), 26.0);
    QCOMPARE(DensePanelMetrics::contentSide({-5, 24}), 7.0);
    // The first inset is the content side of 26 less the given value, 26 − 10 = 16, floored at 0
    // for 30, while −1 gives the full 26; the second inset stays at 26 throughout.
    QCOMPARE(DensePanelMetrics::tabStripInsets({19, 24}, 10), (DensePanelMetrics::StripInsets {16, 26}));
    QCOMPARE(DensePanelMetrics::tabStripInsets({19, 24}, 30), (DensePanelMetrics::StripInsets {0, 26}));
    QCOMPARE(DensePanelMetrics::tabStripInsets({19, 24}, -1), (DensePanelMetrics::StripInsets {26, 26}));
}

QTEST_GUILESS_MAIN(tst_PanelGeometry)
#include "tst_PanelGeometry.moc"
