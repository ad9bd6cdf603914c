/*
 * Checks CoverTint, which turns a cover's dominant colour into a tint for a panel and a pill. The
 * slots cover HSV conversion both ways, the clamp of saturation and value, and the contrast of
 * white over the darkened panel top. They also cover the pill gradient, the cache key, the
 * conditions and stored settings that turn tinting on, and the crossfade length. CoverRGB is
 * registered as a metatype so data rows can carry it, and colours are compared with near at 1e-9
 * because the arithmetic is floating point. The last slot ties CoverTint::color to
 * CoverColorAnalyzer::dominantColor followed by clamp.
 */
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Visuals/CoverColorAnalyzer.hpp"
#include "core/Visuals/CoverTint.hpp"

#include <QTest>
#include <cmath>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::CoverRGB)

namespace {

bool near(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) < eps;
}

bool near(const CoverRGB &a, const CoverRGB &b, double eps = 1e-9)
{
    return near(a.red, b.red, eps) && near(a.green, b.green, eps) && near(a.blue, b.blue, eps);
}

// Formats a colour's three channels for use in failure messages.
QByteArray text(const CoverRGB &c)
{
    return QByteArray::number(c.red) + ", " + QByteArray::number(c.green) + ", " + QByteArray::number(c.blue);
}

// WCAG contrast of white over a colour, worked out here from the definition.
double contrastOfWhiteOver(double r, double g, double b)
{
    // This is the standard sRGB channel linearisation, followed by the luminance weights. The
    // contrast 1.05 / (L + 0.05) is white's luminance of 1 plus 0.05, divided by the colour's
    // luminance plus 0.05.
    const auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    return 1.05 / (l + 0.05);
}

} // namespace

class tst_CoverTint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colourChannelsAreKeptInRange();
    void mixingClampsTheAmount();
    void hsv_data();
    void hsv();
    void rgbFromHsvWrapsTheHue();
    void clamp_data();
    void clamp();
    void whiteContrast_data();
    void whiteContrast();
    void everyClampedTintKeepsWhiteReadable_data();
    void everyClampedTintKeepsWhiteReadable();
    void pillGradientMixesBlackTowardTheTint();
    void key_data();
    void key();
    void isActive_data();
    void isActive();
    void crossfadeStopsWithReduceMotion();
    void switchesDefaultToOn();
    void colourOfABuffer();
};

void tst_CoverTint::colourChannelsAreKeptInRange()
{
    QCOMPARE(CoverRGB(1.5, -0.2, 0.5), CoverRGB(1, 0, 0.5));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Channels are clamped to [0, 1] on construction: NaN becomes 0 and +infinity becomes 1.
    QCOMPARE(CoverRGB(nan, std::numeric_limits<double>::infinity(), 0.25), CoverRGB(0, 1, 0.25));
}

void tst_CoverTint::mixingClampsTheAmount()
{
    const CoverRGB a(0.2, 0.4, 0.6);
    QVERIFY(near(a.mixed(CoverRGB::white(), 0.5), CoverRGB(0.6, 0.7, 0.8)));
    // The mix amount is held to [0, 1], so 3 acts as 1 and −1 as 0.
    QCOMPARE(a.mixed(CoverRGB::white(), 3), CoverRGB::white());
    QCOMPARE(a.mixed(CoverRGB::white(), -1), a);
}

void tst_CoverTint::hsv_data()
{
    QTest::addColumn<CoverRGB>("color");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("value");
    QTest::newRow("red") << CoverRGB(1, 0, 0) << 0.0 << 1.0 << 1.0;
    QTest::newRow("green") << CoverRGB(0, 1, 0) << 1.0 / 3 << 1.0 << 1.0;
    QTest::newRow("blue") << CoverRGB(0, 0, 0.5) << 2.0 / 3 << 1.0 << 0.5;
    // Hue is a fraction of a full turn: red 1 with blue 0.5 sits at 330°, which is 11/12.
    QTest::newRow("red below blue: hue wraps") << CoverRGB(1, 0, 0.5) << 11.0 / 12 << 1.0 << 1.0;
    // When two channels share the maximum, the hue must still fall midway between them: 1/6 for
    // yellow and 1/2 for cyan.
    QTest::newRow("red ties green: red wins") << CoverRGB(1, 1, 0) << 1.0 / 6 << 1.0 << 1.0;
    QTest::newRow("green ties blue: green wins") << CoverRGB(0, 1, 1) << 0.5 << 1.0 << 1.0;
    // Grey and black have zero saturation and report a hue of 0.
    QTest::newRow("grey") << CoverRGB(0.5, 0.5, 0.5) << 0.0 << 0.0 << 0.5;
    QTest::newRow("black") << CoverRGB(0, 0, 0) << 0.0 << 0.0 << 0.0;
}

void tst_CoverTint::hsv()
{
    QFETCH(CoverRGB, color);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(double, value);
    const CoverTint::Hsv out = CoverTint::hsv(color);
    QVERIFY2(near(out.hue, hue), QByteArray::number(out.hue));
    QVERIFY(near(out.saturation, saturation));
    QVERIFY(near(out.value, value));
    // And back again.
    QVERIFY2(near(CoverTint::rgbFromHSV(out.hue, out.saturation, out.value), color), text(color));
}

void tst_CoverTint::rgbFromHsvWrapsTheHue()
{
    // Hue wraps by whole turns, so 1/3 + 2 gives green and −0.5 gives 0.5, cyan. A saturation of 2
    // is held to 1.
    QVERIFY(near(CoverTint::rgbFromHSV(1.0 / 3 + 2, 1, 1), CoverRGB(0, 1, 0)));
    QVERIFY(near(CoverTint::rgbFromHSV(-0.5, 1, 1), CoverRGB(0, 1, 1)));
    QCOMPARE(CoverTint::rgbFromHSV(0, 2, 1), CoverRGB(1, 0, 0));
}

void tst_CoverTint::clamp_data()
{
    QTest::addColumn<CoverRGB>("dominant");
    QTest::addColumn<CoverRGB>("tint");
    // Greys keep their value within [0.4, 0.7]: 0.2 and black rise to the floor, while 0.9 and
    // white fall to the cap.
    QTest::newRow("dark grey is raised to 0.4") << CoverRGB(0.2, 0.2, 0.2) << CoverRGB(0.4, 0.4, 0.4);
    QTest::newRow("light grey is lowered to 0.7") << CoverRGB(0.9, 0.9, 0.9) << CoverRGB(0.7, 0.7, 0.7);
    QTest::newRow("white is a grey") << CoverRGB::white() << CoverRGB(0.7, 0.7, 0.7);
    QTest::newRow("black is a grey") << CoverRGB() << CoverRGB(0.4, 0.4, 0.4);
    // Saturation 0.079 < 0.08: grey, hue dropped.
    QTest::newRow("near grey") << CoverRGB(0.5, 0.5, 0.5 * (1 - 0.079)) << CoverRGB(0.5, 0.5, 0.5);
    // Saturation 0.081: coloured, raised to 0.3.
    QTest::newRow("faintly coloured") << CoverRGB(0.5, 0.5, 0.5 * (1 - 0.081)) << CoverRGB(0.5, 0.5, 0.35);
    // Coloured tints keep saturation within [0.3, 0.8] and value within [0.4, 0.85]. Yellow at
    // full saturation and value becomes value 0.85 and saturation 0.8, so blue is 0.85 × (1 −
    // 0.8).
    QTest::newRow("bright yellow") << CoverRGB(1, 1, 0) << CoverRGB(0.85, 0.85, 0.85 * 0.2);
    // Deep blue's value of 0.2 rises to 0.4 and its saturation of 1 falls to 0.8, so red and green
    // become 0.4 × 0.2 = 0.08.
    QTest::newRow("deep blue") << CoverRGB(0, 0, 0.2) << CoverRGB(0.4 * 0.2, 0.4 * 0.2, 0.4);
    QTest::newRow("within range unchanged") << CoverRGB(0.6, 0.3, 0.45) << CoverRGB(0.6, 0.3, 0.45);
}

void tst_CoverTint::clamp()
{
    QFETCH(CoverRGB, dominant);
    QFETCH(CoverRGB, tint);
    const CoverRGB out = CoverTint::clamp(dominant);
    QVERIFY2(near(out, tint), text(out));
}

void tst_CoverTint::whiteContrast_data()
{
    QTest::addColumn<CoverRGB>("tint");
    QTest::addColumn<double>("contrast");
    QTest::newRow("black top") << CoverRGB() << 21.0;
    // The panel top is the tint scaled by 0.24 toward black. White becomes 0.24 grey and (0.5,
    // 0.1, 0.1) becomes (0.12, 0.024, 0.024). Black gives the largest possible contrast, 1.05 /
    // 0.05 = 21.
    QTest::newRow("white laid on at 0.24") << CoverRGB::white() << contrastOfWhiteOver(0.24, 0.24, 0.24);
    QTest::newRow("green laid on at 0.24") << CoverRGB(0, 1, 0) << contrastOfWhiteOver(0, 0.24, 0);
    QTest::newRow("a dark red") << CoverRGB(0.5, 0.1, 0.1) << contrastOfWhiteOver(0.12, 0.024, 0.024);
}

void tst_CoverTint::whiteContrast()
{
    QFETCH(CoverRGB, tint);
    QFETCH(double, contrast);
    QVERIFY2(near(CoverTint::whiteContrast(tint), contrast, 1e-9),
        QByteArray::number(CoverTint::whiteContrast(tint)));
}

// Even the brightest colour, white, keeps a contrast above 7 over the panel top, so a clamped tint
// never needs darkening: the output is the saturation/value clamp alone.
void tst_CoverTint::everyClampedTintKeepsWhiteReadable_data()
{
    QTest::addColumn<CoverRGB>("dominant");
    for (double r : {0.0, 0.5, 1.0})
        for (double g : {0.0, 0.3, 1.0})
            for (double b : {0.0, 0.8, 1.0})
                QTest::addRow("%g-%g-%g", r, g, b) << CoverRGB(r, g, b);
}

void tst_CoverTint::everyClampedTintKeepsWhiteReadable()
{
    QFETCH(CoverRGB, dominant);
    const CoverRGB out = CoverTint::clamp(dominant);
    // Each of the 27 corner and mid colours, once clamped, must clear minimumWhiteContrast and
    // land inside the value and saturation bands; a saturation of 0 marks a grey.
    QVERIFY(CoverTint::whiteContrast(out) >= CoverTint::minimumWhiteContrast);
    const CoverTint::Hsv h = CoverTint::hsv(out);
    QVERIFY2(h.value >= 0.4 - 1e-9 && h.value <= 0.85 + 1e-9, QByteArray::number(h.value));
    QVERIFY(h.saturation == 0 || (h.saturation >= 0.3 - 1e-9 && h.saturation <= 0.8 + 1e-9));
}

void tst_CoverTint::pillGradientMixesBlackTowardTheTint()
{
    const CoverTint::PillGradient g = CoverTint::pillGradient(CoverRGB(1, 0.5, 0));
    // The two stops are the tint scaled by 0.07 and by 0.32, so orange (1, 0.5, 0) gives (0.07,
    // 0.035, 0) and (0.32, 0.16, 0).
    QVERIFY(near(g.top, CoverRGB(0.07, 0.035, 0)));
    QVERIFY(near(g.bottom, CoverRGB(0.32, 0.16, 0)));
}

void tst_CoverTint::key_data()
{
    QTest::addColumn<std::optional<CoverRGB>>("tint");
    QTest::addColumn<QString>("key");
    QTest::newRow("none") << std::optional<CoverRGB>() << u"sem-tinta"_s;
    // Each channel becomes 0–255 by rounding, so 0.5 × 255 = 127.5 gives 128. A missing tint has
    // its own fixed key.
    QTest::newRow("half rounds up") << std::optional(CoverRGB(1, 0.5, 0)) << u"255-128-0"_s;
    QTest::newRow("thirds") << std::optional(CoverRGB(0.2, 0.4, 0.6)) << u"51-102-153"_s;
    QTest::newRow("black") << std::optional(CoverRGB()) << u"0-0-0"_s;
}

void tst_CoverTint::key()
{
    QFETCH(std::optional<CoverRGB>, tint);
    QFETCH(QString, key);
    QCOMPARE(CoverTint::key(tint), key);
}

void tst_CoverTint::isActive_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("hasColor");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<bool>("active");
    QTest::newRow("all set") << true << true << false << false << true;
    QTest::newRow("option off") << false << true << false << false << false;
    QTest::newRow("no colour") << true << false << false << false << false;
    QTest::newRow("solid surface") << true << true << true << false << false;
    // Tinting needs the option on and a colour present, and is turned off by either a solid
    // surface or reduced transparency.
    QTest::newRow("reduce transparency") << true << true << false << true << false;
}

void tst_CoverTint::isActive()
{
    QFETCH(bool, option);
    QFETCH(bool, hasColor);
    QFETCH(bool, solid);
    QFETCH(bool, reduceTransparency);
    QFETCH(bool, active);
    QCOMPARE(CoverTint::isActive(option, hasColor, solid, reduceTransparency), active);
}

void tst_CoverTint::crossfadeStopsWithReduceMotion()
{
    QCOMPARE(CoverTint::crossfadeDuration(false), 0.6);
    // With reduced motion on, the crossfade takes no time instead of 0.6.
    QCOMPARE(CoverTint::crossfadeDuration(true), 0.0);
}

void tst_CoverTint::switchesDefaultToOn()
{
    MemoryUserDefaults defaults;
    // Fresh defaults hold neither key, and both switches read as on.
    QVERIFY(CoverTint::panelEnabled(defaults));
    QVERIFY(CoverTint::pillEnabled(defaults));

    defaults.setBool(u"orvi.music.coverTintPanel"_s, false);
    defaults.setString(u"orvi.music.coverTintPill"_s, u"NO"_s);
    QVERIFY(!CoverTint::panelEnabled(defaults));
    // A stored value of another type is ignored, not read as false.
    QVERIFY2(CoverTint::pillEnabled(defaults), "a value that is not a Bool means the default");

    defaults.setBool(u"orvi.music.coverTintPill"_s, false);
    QVERIFY(!CoverTint::pillEnabled(defaults));
}

void tst_CoverTint::colourOfABuffer()
{
    // A buffer of one opaque colour tints as that colour clamped; a clear buffer has no tint.
    QByteArray orange;
    for (int i = 0; i < 16 * 16; ++i)
        orange.append(char(230)).append(char(120)).append(char(20)).append(char(255));
    const auto dominant = CoverColorAnalyzer::dominantColor(orange, 16, 16);
    QVERIFY(dominant.has_value());
    QCOMPARE(CoverTint::color(orange, 16, 16), CoverTint::clamp(*dominant));
    // Every pixel here has alpha 0, below the level at which pixels count, so no dominant colour
    // is found and the result is nullopt.
    QCOMPARE(CoverTint::color(QByteArray(16 * 16 * 4, '\0'), 16, 16), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_CoverTint)
#include "tst_CoverTint.moc"
