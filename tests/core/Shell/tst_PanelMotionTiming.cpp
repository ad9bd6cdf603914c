/*
 * Checks the timing and shape values behind the panel's open and close motion. It covers fixed and
 * derived delays, a damped spring's overshoot and step response, and the inverse that finds when
 * the spring reaches a fraction. It also covers progress of a size between two frames, corner
 * radii blended by progress, and the effective opacity with its solid top band. Computed spring
 * values are compared with nearlyEqual and a tolerance, not exactly.
 */
#include "core/Shell/PanelMotionTiming.hpp"
#include "core/Shell/PanelOpacity.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>
#include <cmath>
#include <numbers>

using namespace orvi;

Q_DECLARE_METATYPE(orvi::ShellStyle)

class tst_PanelMotionTiming : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derivedDelays();
    void overshoot();
    void sizeProgress_data();
    void sizeProgress();
    void springProgressIsTheStepResponse();
    void timeToReach();
    void radiiAndInterpolation();
    void effectiveOpacity_data();
    void effectiveOpacity();
    void solidTopBand();
};

void tst_PanelMotionTiming::derivedDelays()
{
    using namespace PanelMotionTiming;
    // Passing true gives 0.14 s instead of 0.357 s here, 0 for the compact and content enter
    // delays, and no size animation.
    QCOMPARE(windowSettleDelay(0.34, false), 0.357);
    QCOMPARE(windowSettleDelay(0.34, true), 0.14);
    QCOMPARE(closeWindowDelay(), 0.357);
    QCOMPARE(resizeWindowDelay(), 0.378);
    QCOMPARE(compactEnterDelay(false), 0.19635);
    QCOMPARE(compactEnterDelay(true), 0.0);
    QCOMPARE(contentEnterDelay(true), 0.0);
    QVERIFY(animatesSize(false));
    QVERIFY(!animatesSize(true));
}

void tst_PanelMotionTiming::overshoot()
{
    using namespace PanelMotionTiming;
    // Below a damping of 1 the value matches exp(−πζ/√(1 − ζ²)), about 7.06e-5 at 0.95. It is 0
    // from 1 upwards and 1 at or below 0.
    QVERIFY(nearlyEqual(overshootFraction(0.95), 7.0627e-5, 1e-8));
    QCOMPARE(overshootFraction(1.0), 0.0);
    QCOMPARE(overshootFraction(1.2), 0.0);
    QCOMPARE(overshootFraction(0.0), 1.0);
    QCOMPARE(overshootFraction(-1.0), 1.0);
    // Of the values checked, 0.9, 0.95 and 1 pass, while 0.85 and 1.1 fail, although 1.1 has zero
    // overshoot.
    QVERIFY(isOvershootFree(0.95));
    QVERIFY(isOvershootFree(1.0));
    QVERIFY(isOvershootFree(0.9));
    QVERIFY(!isOvershootFree(0.85));
    QVERIFY(!isOvershootFree(1.1));
}

void tst_PanelMotionTiming::sizeProgress_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("collapsed");
    QTest::addColumn<double>("expanded");
    QTest::addColumn<double>("progress");
    // Progress is (current − collapsed) / (expanded − collapsed), clamped to 0…1, for example (176
    // − 32) / 288 = 0.5, and the same holds for a shrinking range. Equal ends give 1 once reached
    // and 0 before.
    QTest::newRow("equal sizes, reached") << 30.0 << 30.0 << 30.0 << 1.0;
    QTest::newRow("equal sizes, short") << 29.0 << 30.0 << 30.0 << 0.0;
    QTest::newRow("past the end") << 500.0 << 32.0 << 320.0 << 1.0;
    QTest::newRow("halfway") << 176.0 << 32.0 << 320.0 << 0.5;
    QTest::newRow("below the start") << 10.0 << 32.0 << 320.0 << 0.0;
    QTest::newRow("shrinking range") << 176.0 << 320.0 << 32.0 << 0.5;
}

void tst_PanelMotionTiming::sizeProgress()
{
    QFETCH(double, current);
    QFETCH(double, collapsed);
    QFETCH(double, expanded);
    QFETCH(double, progress);
    QCOMPARE(PanelMotionTiming::sizeProgress(current, collapsed, expanded), progress);
}

void tst_PanelMotionTiming::springProgressIsTheStepResponse()
{
    using namespace PanelMotionTiming;
    QCOMPARE(springProgress(0, 0.38, 0.95), 0.0);
    QCOMPARE(springProgress(-1, 0.38, 0.95), 0.0);
    // Critically damped at ωt = 1: 1 − 2/e.
    QVERIFY(nearlyEqual(springProgress(1 / (2 * std::numbers::pi), 1, 1), 1 - 2 / std::numbers::e));
    // A damping above 1 counts as critical.
    QCOMPARE(springProgress(0.2, 0.5, 1.5), springProgress(0.2, 0.5, 1.0));
    // An under-damped spring peaks at π/ω_d, exactly its overshoot above the target.
    const double zeta = 0.5;
    const double omegaD = 2 * std::numbers::pi / 0.4 * std::sqrt(1 - zeta * zeta);
    QVERIFY(nearlyEqual(springProgress(std::numbers::pi / omegaD, 0.4, zeta), 1 + overshootFraction(zeta)));
    // Long after the start the response has settled on the target.
    QVERIFY(nearlyEqual(springProgress(10, 0.38, 0.95), 1));
}

void tst_PanelMotionTiming::timeToReach()
{
    using namespace PanelMotionTiming;
    const double t = PanelMotionTiming::timeToReach(0.65, 0.38, 0.95);
    // On failure the message prints the time with ten significant digits.
    QVERIFY2(nearlyEqual(t, 0.1293347, 1e-6), QByteArray::number(t, 'g', 10));
    QVERIFY(nearlyEqual(springProgress(t, 0.38, 0.95), 0.65, 1e-9));
    QCOMPARE(contentEnterDelay(false), t); // inside the 0.1…0.15 bounds, unchanged
    QCOMPARE(
        PanelMotionTiming::timeToReach(1.0, 0.38, 0.95), PanelMotionTiming::timeToReach(0.999, 0.38, 0.95));
    QCOMPARE(
        PanelMotionTiming::timeToReach(-3, 0.38, 0.95), PanelMotionTiming::timeToReach(0.001, 0.38, 0.95));
    // A response far too short still finds the time by doubling the bound.
    const double tiny = PanelMotionTiming::timeToReach(0.5, 0, 1);
    QVERIFY(nearlyEqual(springProgress(tiny, 0, 1), 0.5, 1e-9));
}

void tst_PanelMotionTiming::radiiAndInterpolation()
{
    using namespace PanelMotionTiming;
    // Radii blend linearly with progress clamped to 0…1. The notch goes from {6, 14} to {12.5, 19}
    // halfway, and the pill's 2 and −1 give its two ends, {10, 22} and {4, 10}.
    QCOMPARE(blendedRadii(ShellStyle::notch, 0), (NotchRadii {6, 14}));
    QCOMPARE(blendedRadii(ShellStyle::notch, 0.5), (NotchRadii {12.5, 19}));
    QCOMPARE(blendedRadii(ShellStyle::pill, 2), (NotchRadii {10, 22}));
    QCOMPARE(blendedRadii(ShellStyle::pill, -1), (NotchRadii {4, 10}));
    QCOMPARE(lerp(2, 4, 0.5), 3.0);
    // lerp clamps its fraction too, so 1.5 stays at the end value 10.
    QCOMPARE(lerp(0, 10, 1.5), 10.0);
    // The radius is capped at half the smaller side, 20 / 2 = 10. It is 0 for empty or negative
    // sides or a negative request.
    QCOMPARE(cornerRadius(340, 540, 26), 26.0);
    QCOMPARE(cornerRadius(20, 40, 26), 10.0);
    QCOMPARE(cornerRadius(0, 0, 26), 0.0);
    QCOMPARE(cornerRadius(-5, 40, 26), 0.0);
    QCOMPARE(cornerRadius(100, 100, -3), 0.0);
}

void tst_PanelMotionTiming::effectiveOpacity_data()
{
    QTest::addColumn<double>("preference");
    QTest::addColumn<ShellStyle>("style");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<double>("opacity");
    // An open panel clamps the preference between the style's minimum, 0.6 for notch and 0.5 for
    // pill, and 1. A closed panel and a non-finite preference both give full opacity.
    QTest::newRow("notch minimum") << 0.3 << ShellStyle::notch << true << 0.6;
    QTest::newRow("pill minimum") << 0.3 << ShellStyle::pill << true << 0.5;
    QTest::newRow("in range") << 0.55 << ShellStyle::pill << true << 0.55;
    QTest::newRow("closed is opaque") << 0.3 << ShellStyle::notch << false << 1.0;
    QTest::newRow("above the maximum") << 1.4 << ShellStyle::pill << true << 1.0;
    QTest::newRow("not a number") << qQNaN() << ShellStyle::pill << true << 1.0;
    QTest::newRow("infinite") << -qInf() << ShellStyle::notch << true << 1.0;
}

void tst_PanelMotionTiming::effectiveOpacity()
{
    QFETCH(double, preference);
    QFETCH(ShellStyle, style);
    QFETCH(bool, expanded);
    QFETCH(double, opacity);
    QCOMPARE(PanelOpacity::effective(preference, style, expanded), opacity);
    // range() reports the style's minimum as its lower bound and 1 as its upper bound.
    QCOMPARE(PanelOpacity::range(style).upper, 1.0);
    QCOMPARE(PanelOpacity::range(style).lower, PanelOpacity::minimum(style));
}

void tst_PanelMotionTiming::solidTopBand()
{
    // The band is the first value plus the second, with a negative second counting as 0 (32 + 16 =
    // 48). A first value of 0, infinity or NaN gives no band.
    QCOMPARE(PanelOpacity::solidTopBand(0, 8), 0.0);
    QCOMPARE(PanelOpacity::solidTopBand(32, -3), 32.0);
    QCOMPARE(PanelOpacity::solidTopBand(32, 16), 48.0);
    QCOMPARE(PanelOpacity::solidTopBand(qInf(), 16), 0.0);
    QCOMPARE(PanelOpacity::solidTopBand(qQNaN(), 16), 0.0);
}

QTEST_GUILESS_MAIN(tst_PanelMotionTiming)
#include "tst_PanelMotionTiming.moc"
