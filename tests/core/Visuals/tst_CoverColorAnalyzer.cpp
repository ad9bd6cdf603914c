/*
 * Checks CoverColorAnalyzer, which finds a dominant colour in an RGBA byte buffer and derives a
 * bar colour readable over black. Also checks CoverPixelMapper, which sizes the cover bitmap,
 * picks its corner radius and decides when to downsample. Tests build buffers with the local
 * helper and pass the same width and height that sized them. When no colour can be found, the
 * expected bar colour is white.
 */
#include "core/Visuals/CoverColorAnalyzer.hpp"

#include <QTest>

using namespace orvi;

namespace {

// Builds w × h pixels of a single colour, four bytes each in R, G, B, A order; alpha defaults to
// fully opaque.
QByteArray buffer(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255)
{
    QByteArray bytes;
    for (int i = 0; i < w * h; ++i)
        bytes.append(char(r)).append(char(g)).append(char(b)).append(char(a));
    return bytes;
}

} // namespace

class tst_CoverColorAnalyzer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noColourGivesWhiteBars_data();
    void noColourGivesWhiteBars();
    void alphaThreshold();
    void enoughPixelsMustCount();
    void darkRedKeepsItsHueAndBecomesReadable();
    void greyIsMixedHalfwayToWhiteFirst();
    void targetPixelSide_data();
    void targetPixelSide();
    void pixelSideNeverExceedsTheSource_data();
    void pixelSideNeverExceedsTheSource();
    void gradientAndCorners();
};

void tst_CoverColorAnalyzer::noColourGivesWhiteBars_data()
{
    QTest::addColumn<QByteArray>("rgba");
    QTest::newRow("transparent") << buffer(16, 16, 200, 0, 0, 0);
    QTest::newRow("black") << buffer(16, 16, 0, 0, 0);
    // A buffer one byte short of 16 × 16 × 4 does not match the stated size and must also give
    // white.
    QTest::newRow("one byte short") << buffer(16, 16, 200, 0, 0).chopped(1);
    QTest::newRow("white") << buffer(16, 16, 255, 255, 255);
}

void tst_CoverColorAnalyzer::noColourGivesWhiteBars()
{
    QFETCH(QByteArray, rgba);
    QCOMPARE(CoverColorAnalyzer::barColor(rgba, 16, 16), CoverRGB::white());
}

void tst_CoverColorAnalyzer::alphaThreshold()
{
    // Pixels with alpha 127 are ignored and pixels with alpha 128 count, so the threshold lies
    // exactly between them.
    QVERIFY(!CoverColorAnalyzer::dominantColor(buffer(4, 4, 200, 0, 0, 127), 4, 4));
    QVERIFY(CoverColorAnalyzer::dominantColor(buffer(4, 4, 200, 0, 0, 128), 4, 4));
}

void tst_CoverColorAnalyzer::enoughPixelsMustCount()
{
    // 16 × 16 needs 8 counted pixels: 7 red ones on black are not enough, 8 are.
    for (int counted : {7, 8}) {
        QByteArray bytes = buffer(16, 16, 0, 0, 0);
        for (int i = 0; i < counted; ++i)
            bytes[i * 4] = char(220);
        QCOMPARE(CoverColorAnalyzer::dominantColor(bytes, 16, 16).has_value(), counted == 8);
    }
}

void tst_CoverColorAnalyzer::darkRedKeepsItsHueAndBecomesReadable()
{
    const CoverRGB bar = CoverColorAnalyzer::barColor(buffer(16, 16, 90, 0, 0), 16, 16);
    // The bar must reach a contrast of 4.5 over black yet stay under 4.6, so it is lightened just
    // enough. Red must remain the largest channel, with green equal to blue.
    QVERIFY(CoverColorAnalyzer::contrastOverBlack(bar) >= 4.5);
    QVERIFY(CoverColorAnalyzer::contrastOverBlack(bar) < 4.6);
    QVERIFY(bar.red > bar.green && qFuzzyCompare(bar.green, bar.blue));
}

void tst_CoverColorAnalyzer::greyIsMixedHalfwayToWhiteFirst()
{
    const CoverRGB bar = CoverColorAnalyzer::barColor(buffer(16, 16, 128, 128, 128), 16, 16);
    // 128/255 ≈ 0.502, mixed halfway to white, gives about 0.751 on each channel.
    const double expected = 128 / 255.0 + (1 - 128 / 255.0) * 0.5; // already readable over black
    QVERIFY(qAbs(bar.red - expected) < 1e-9 && qAbs(bar.green - expected) < 1e-9
        && qAbs(bar.blue - expected) < 1e-9);
}

void tst_CoverColorAnalyzer::targetPixelSide_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::newRow("20 pt at 2×") << 20.0 << 2.0 << 40;
    // A scale of 6 counts as 4, so 20 pt gives 80 px, not 120.
    QTest::newRow("scale clamped to 4") << 20.0 << 6.0 << 80;
    // 0.5 pt at 0.5× is 0.25 px, yet the side never falls below 1.
    QTest::newRow("tiny") << 0.5 << 0.5 << 1;
    QTest::newRow("18 pt at 1.5×") << 18.0 << 1.5 << 27;
}

void tst_CoverColorAnalyzer::targetPixelSide()
{
    QFETCH(double, points);
    QFETCH(double, scale);
    QFETCH(int, side);
    QCOMPARE(CoverPixelMapper::targetPixelSide(points, scale), side);
}

void tst_CoverColorAnalyzer::pixelSideNeverExceedsTheSource_data()
{
    QTest::addColumn<int>("sourceWidth");
    QTest::addColumn<int>("sourceHeight");
    QTest::addColumn<int>("side");
    QTest::newRow("smaller source side") << 120 << 90 << 90;
    QTest::newRow("large source") << 640 << 640 << 200;
    QTest::newRow("unknown source") << 0 << 90 << 200;
}

void tst_CoverColorAnalyzer::pixelSideNeverExceedsTheSource()
{
    QFETCH(int, sourceWidth);
    QFETCH(int, sourceHeight);
    QFETCH(int, side);
    // 100 pt at 2× asks for 200 px. That is cut to the smaller source side when both sides are
    // known; a zero side leaves it at 200.
    QCOMPARE(CoverPixelMapper::pixelSide(100, 2, sourceWidth, sourceHeight), side);
}

void tst_CoverColorAnalyzer::gradientAndCorners()
{
    const auto g = CoverColorAnalyzer::gradient(CoverRGB(0.5, 0, 1));
    QCOMPARE(g.bottom, CoverRGB(0.5, 0, 1));
    // The expected top colour fits the bottom mixed 22% toward white: 0.61 = 0.5 + 0.5 × 0.22,
    // 0.22 = 0 + 1 × 0.22, and blue is already at 1.
    QCOMPARE(g.top.red, 0.61);
    QCOMPARE(g.top.green, 0.22);
    QCOMPARE(g.top.blue, 1.0);
    QCOMPARE(CoverRGB(1.5, -0.2, 0.5), CoverRGB(1, 0, 0.5));
    // 11 is 22% of a side of 50. A negative side gives a radius of 0 rather than a negative one.
    QCOMPARE(CoverPixelMapper::cornerRadius(50), 11.0);
    QCOMPARE(CoverPixelMapper::cornerRadius(-4), 0.0);
    QVERIFY(!CoverPixelMapper::shouldDownsample(40, 40));
    QVERIFY(CoverPixelMapper::shouldDownsample(640, 200));
}

QTEST_GUILESS_MAIN(tst_CoverColorAnalyzer)
#include "tst_CoverColorAnalyzer.moc"
