/*
 * Checks CoverLayout::size, which fits a cover box into a row given the image's dimensions, a
 * requested height, the row width, spacing and text width. Also checks CoverTileHue::hue, which
 * turns a seed string into a hue fraction. Only image ratios from 1.6 to 1.9 inclusive are laid
 * out 16:9; any other ratio, or a missing image, gives a square box at the requested height.
 */
#include "core/Visuals/CoverLayout.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

class tst_CoverLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void size_data();
    void size();
    void hue_data();
    void hue();
};

void tst_CoverLayout::size_data()
{
    QTest::addColumn<double>("imageWidth");
    QTest::addColumn<double>("imageHeight");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("rowWidth");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<bool>("wide");
    // The Home card: height 52, no row limit, spacing 12, text 120.
    QTest::newRow("home 1600x900") << 1600.0 << 900.0 << 52.0 << 0.0 << 1600.0 / 900 * 52 << 52.0 << true;
    QTest::newRow("home ratio 1.95") << 1950.0 << 1000.0 << 52.0 << 0.0 << 52.0 << 52.0 << false;
    QTest::newRow("home ratio 1.5") << 1500.0 << 1000.0 << 52.0 << 0.0 << 52.0 << 52.0 << false;
    QTest::newRow("ratio exactly 1.6") << 160.0 << 100.0 << 52.0 << 0.0 << 83.2 << 52.0 << true;
    QTest::newRow("ratio exactly 1.9") << 190.0 << 100.0 << 52.0 << 0.0 << 98.8 << 52.0 << true;
    QTest::newRow("ratio 1.59") << 159.0 << 100.0 << 52.0 << 0.0 << 52.0 << 52.0 << false;
    QTest::newRow("ratio 1.91") << 191.0 << 100.0 << 52.0 << 0.0 << 52.0 << 52.0 << false;
    QTest::newRow("no picture yet") << 0.0 << 0.0 << 52.0 << 0.0 << 52.0 << 52.0 << false;
    // A requested height that is zero, negative or NaN falls back to 84.
    QTest::newRow("height 0 uses 84") << 100.0 << 100.0 << 0.0 << 0.0 << 84.0 << 84.0 << false;
    QTest::newRow("negative height uses 84") << 100.0 << 100.0 << -3.0 << 0.0 << 84.0 << 84.0 << false;
    QTest::newRow("non-finite height uses 84") << 100.0 << 100.0 << kNaN << 0.0 << 84.0 << 84.0 << false;
    QTest::newRow("16:9 row 300 fits")
        << 1600.0 << 900.0 << 84.0 << 300.0 << 1600.0 / 900 * 84 << 84.0 << true;
    // The row leaves 250 − 12 − 120 = 118 for the box. The width shrinks to 118, and the height
    // follows the image ratio: 118 × 900 / 1600 = 66.375.
    QTest::newRow("16:9 row 250 shrinks") << 1600.0 << 900.0 << 84.0 << 250.0 << 118.0 << 66.375 << true;
    // Here only 18 is left, but the width never drops below the requested height of 84. The height
    // still follows the ratio: 84 × 9 / 16 = 47.25.
    QTest::newRow("16:9 row 150 floors at square")
        << 1600.0 << 900.0 << 84.0 << 150.0 << 84.0 << 47.25 << true;
    // A row width of 0 or of infinity sets no limit, leaving the full 84 × 16 / 9 width.
    QTest::newRow("endless row sets no limit")
        << 1600.0 << 900.0 << 84.0 << kInf << 1600.0 / 900 * 84 << 84.0 << true;
}

void tst_CoverLayout::size()
{
    QFETCH(double, imageWidth);
    QFETCH(double, imageHeight);
    QFETCH(double, height);
    QFETCH(double, rowWidth);
    QFETCH(double, width);
    QFETCH(double, boxHeight);
    QFETCH(bool, wide);
    // Spacing 12 and text width 120 are fixed for every row, matching the Home card.
    const CoverLayoutSize box = CoverLayout::size(imageWidth, imageHeight, height, rowWidth, 12, 120);
    QCOMPARE(box.width, width);
    QCOMPARE(box.height, boxHeight);
    QCOMPARE(box.aspect, wide ? CoverAspect::wide16x9 : CoverAspect::square);
}

void tst_CoverLayout::hue_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<double>("hue");
    // The hash starts at 7, so an empty seed gives 7/360. Each code point then multiplies the
    // running value by 31, adds itself, and reduces the result mod 360.
    QTest::newRow("empty") << QString() << 7.0 / 360;
    // 7 → 328 → 202 → 260 → 245.
    QTest::newRow("orvi") << u"orvi"_s << 245.0 / 360;
    // U+1F3B5 counts as one scalar: (7 × 31 + 127925) mod 360 = 342.
    QTest::newRow("one emoji") << u"\U0001F3B5"_s << 342.0 / 360;
}

void tst_CoverLayout::hue()
{
    QFETCH(QString, seed);
    QFETCH(double, hue);
    QCOMPARE(CoverTileHue::hue(seed), hue);
}

QTEST_GUILESS_MAIN(tst_CoverLayout)
#include "tst_CoverLayout.moc"
