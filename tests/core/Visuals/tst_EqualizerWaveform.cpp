/*
 * Checks the equalizer's repeatable bar animation. A text is hashed with FNV-1a into a seed, and
 * the seed plus a bar index drive a SplitMix64 stream whose draws set each bar's three harmonic
 * frequencies, phases and weights and its amplitude. liveFraction turns a profile and a time into
 * a height in [0, 1], and fraction lifts that onto a 0.18 floor scaled by a play level.
 * EqualizerEnvelope supplies that level: it eases up over 0.35 s and down over 0.5 s, starting
 * from wherever it stands when the play state flips.
 */
#include "core/Visuals/EqualizerEnvelope.hpp"
#include "core/Visuals/EqualizerWaveform.hpp"

#include <QTest>
#include <cmath>
#include <numbers>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Reference outputs of SplitMix64 started from state 0 (outputs 2, 3 and 11).
constexpr std::uint64_t splitMixOutput2 = 0x6e789e6aa1b965f4ULL;
constexpr std::uint64_t splitMixOutput3 = 0x06c45d188009454fULL;

// Maps a 64-bit draw into [0, 1) the way the profile draws are expected to: the top 53 bits are
// shifted down and multiplied by 2^-53. For example, z = 2^63 gives 2^52 × 2^-53 = 0.5.
double unitOf(std::uint64_t z)
{
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

} // namespace

class tst_EqualizerWaveform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seedIsFnv1a_data();
    void seedIsFnv1a();
    void barCountIsClamped_data();
    void barCountIsClamped();
    void drawsFollowSplitMix();
    void profilesAreRepeatableAndDistinct();
    void profilesStayInTheirRanges();
    void liveFractionWithoutHarmonics();
    void liveFractionFollowsTheHarmonics();
    void fractionAtALevel();
    void envelopeRisesAndFalls();
    void envelopeReversesFromWhereItStands();
    void retargetingToTheSameStateChangesNothing();
    void settling();
};

// A null QString folds in no bytes, so its seed must equal the starting basis unchanged.
void tst_EqualizerWaveform::seedIsFnv1a_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("hash");
    QTest::newRow("empty: offset basis") << QString() << quint64(0xcbf29ce484222325ULL);
    QTest::newRow("a") << u"a"_s << quint64(0xaf63dc4c8601ec8cULL);
    QTest::newRow("foobar") << u"foobar"_s << quint64(0x85944171f73967e8ULL);
    // UTF-8 bytes, not UTF-16 units: "é" is 0xC3 0xA9.
    QTest::newRow("utf-8") << u"é"_s
                           << quint64((((0xcbf29ce484222325ULL ^ 0xC3) * 0x100000001b3ULL) ^ 0xA9)
                                  * 0x100000001b3ULL);
}

void tst_EqualizerWaveform::seedIsFnv1a()
{
    QFETCH(QString, text);
    QFETCH(quint64, hash);
    QCOMPARE(quint64(EqualizerWaveform::seed(text)), hash);
}

// Counts below 5, including zero and negatives, are raised to 5, and counts above 7 are lowered to
// 7.
void tst_EqualizerWaveform::barCountIsClamped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("clamped");
    QTest::newRow("0") << 0 << 5;
    QTest::newRow("-3") << -3 << 5;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("9") << 9 << 7;
}

void tst_EqualizerWaveform::barCountIsClamped()
{
    QFETCH(int, count);
    QFETCH(int, clamped);
    QCOMPARE(EqualizerWaveform::clampedBarCount(count), clamped);
    // profiles() must build exactly the clamped number of bars, not the number asked for.
    QCOMPARE(EqualizerWaveform::profiles(42, count).size(), clamped);
}

// Seed 0, bar 0: draw 1 is SplitMix64's second output, draw 2 its third.
void tst_EqualizerWaveform::drawsFollowSplitMix()
{
    const EqualizerWaveform::BarProfile p = EqualizerWaveform::profile(0, 0);
    // The first frequency places draw 1 linearly in [0.35, 0.8) as low + (high − low) × unit.
    QCOMPARE(p.frequencies.value(0), 0.35 + (0.8 - 0.35) * unitOf(splitMixOutput2));
    // The first phase scales draw 2 into [0, 2π).
    QCOMPARE(p.phases.value(0), unitOf(splitMixOutput3) * 2 * std::numbers::pi);
    // Bar 1 of seed s starts from s + 0xD1B54A32D192ED03: the same as bar 0 of that seed.
    QCOMPARE(EqualizerWaveform::profile(7, 1), EqualizerWaveform::profile(7 + 0xD1B54A32D192ED03ULL, 0));
}

void tst_EqualizerWaveform::profilesAreRepeatableAndDistinct()
{
    // The seed text is arbitrary. profiles() must give equal lists for equal inputs, and element i
    // of profiles(seed, n) must equal profile(seed, i).
    const auto seed = EqualizerWaveform::seed(u"hello|adele||296"_s);
    QCOMPARE(EqualizerWaveform::profiles(seed, 5), EqualizerWaveform::profiles(seed, 5));
    QVERIFY(EqualizerWaveform::profile(seed, 0) != EqualizerWaveform::profile(seed, 1));
    QVERIFY(EqualizerWaveform::profile(seed, 0) != EqualizerWaveform::profile(seed + 1, 0));
    QCOMPARE(EqualizerWaveform::profiles(seed, 7).first(), EqualizerWaveform::profile(seed, 0));
    QCOMPARE(EqualizerWaveform::profiles(seed, 7).last(), EqualizerWaveform::profile(seed, 6));
}

void tst_EqualizerWaveform::profilesStayInTheirRanges()
{
    // Each row is one harmonic's frequency bound [low, high), with harmonic 0 the slowest and
    // harmonic 2 the fastest.
    const double ranges[3][2] = {{0.35, 0.8}, {1.1, 2.3}, {2.7, 4.9}};
    for (std::uint64_t seed : {std::uint64_t(0), std::uint64_t(1), EqualizerWaveform::seed(u"x"_s)}) {
        for (int i = 0; i < 7; ++i) {
            const auto p = EqualizerWaveform::profile(seed, i);
            QCOMPARE(p.frequencies.size(), 3);
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                QVERIFY(p.frequencies[k] >= ranges[k][0] && p.frequencies[k] < ranges[k][1]);
                QVERIFY(p.phases[k] >= 0 && p.phases[k] < 2 * std::numbers::pi);
                QVERIFY(p.weights[k] > 0);
                sum += p.weights[k];
            }
            // Weights are normalised, so their sum must be 1 within rounding.
            QVERIFY(std::abs(sum - 1) < 1e-12);
            QVERIFY(p.amplitude >= 0.7 && p.amplitude < 1.0);
        }
    }
}

void tst_EqualizerWaveform::liveFractionWithoutHarmonics()
{
    // A default profile has no harmonics, so the raw value is 0.5 at any time and the result is
    // just amplitude × 0.5^1.15.
    EqualizerWaveform::BarProfile p;
    p.amplitude = 0.8;
    QCOMPARE(EqualizerWaveform::liveFraction(p, 12.5), 0.8 * std::pow(0.5, 1.15));
}

void tst_EqualizerWaveform::liveFractionFollowsTheHarmonics()
{
    // One harmonic of weight 1 at 1 Hz: at t = 0.25 the sine is 1, raw = 1.15 → clamped to 1.
    EqualizerWaveform::BarProfile p {{1.0}, {0.0}, {1.0}, 0.9};
    QCOMPARE(EqualizerWaveform::liveFraction(p, 0.25), 0.9);
    // At t = 0.75 the sine is -1: raw = (−1.3 + 1) × 0.5 < 0 → 0.
    QCOMPARE(EqualizerWaveform::liveFraction(p, 0.75), 0.0);
    // At t = 0: raw 0.5.
    QVERIFY(std::abs(EqualizerWaveform::liveFraction(p, 0) - 0.9 * std::pow(0.5, 1.15)) < 1e-12);
    // Over 5 s of a generated profile the result must stay within [0, 1], because the raw value is
    // clamped before the exponent and an amplitude below 1 scales it.
    for (double t = 0; t < 5; t += 0.173) {
        const double f = EqualizerWaveform::liveFraction(EqualizerWaveform::profile(3, 2), t);
        QVERIFY(f >= 0 && f <= 1);
    }
}

void tst_EqualizerWaveform::fractionAtALevel()
{
    // Level 0 pins every bar to the 0.18 floor at any time. Level 1 adds 0.82 × the live fraction,
    // so a live value of 0.5 would give 0.18 + 0.41 = 0.59.
    const auto p = EqualizerWaveform::profile(99, 0);
    for (double t : {0.0, 0.4, 3.3})
        QCOMPARE(EqualizerWaveform::fraction(p, t, 0), 0.18);
    const double live = EqualizerWaveform::liveFraction(p, 1.7);
    QCOMPARE(EqualizerWaveform::fraction(p, 1.7, 1), 0.18 + 0.82 * live);
    // Levels above 1 act as 1.
    QCOMPARE(EqualizerWaveform::fraction(p, 1.7, 7), 0.18 + 0.82 * live);
    // A half level halves only the part above the floor.
    QCOMPARE(EqualizerWaveform::fraction(p, 1.7, 0.5), 0.18 + 0.5 * 0.82 * live);
    // The seed-and-bar overload must match building the profile first and passing it in.
    QCOMPARE(EqualizerWaveform::fraction(99, 0, 1.7, 0.5), EqualizerWaveform::fraction(p, 1.7, 0.5));
}

void tst_EqualizerWaveform::envelopeRisesAndFalls()
{
    // The constructor takes a start level, a playing flag and a start time. A stopped envelope at
    // level 0 stays at 0.
    EqualizerEnvelope e(0, false, 0);
    QCOMPARE(e.level(5), 0.0);
    e.setPlaying(true, 10);
    QCOMPARE(e.level(10), 0.0);
    // Halfway through the 0.35 s rise, at 0.175 s, the level is 0.5, because the ease maps 0.5 to
    // 0.5.
    QVERIFY(std::abs(e.level(10.175) - 0.5) < 1e-12);
    QCOMPARE(e.level(10.35), 1.0);
    QCOMPARE(e.level(20), 1.0);
    QVERIFY(e.isPlaying());
    e.setPlaying(false, 20);
    QVERIFY(std::abs(e.level(20.25) - 0.5) < 1e-12); // a full fall takes 0.5 s
    QCOMPARE(e.level(20.5), 0.0);
}

void tst_EqualizerWaveform::envelopeReversesFromWhereItStands()
{
    EqualizerEnvelope e(0, false, 0);
    e.setPlaying(true, 10);
    // Stopping halfway through the rise must take the current level 0.5 and the current time as
    // the new start. A full fall lasts 0.5 s, so falling from 0.5 takes 0.25 s.
    e.setPlaying(false, 10.175);
    QVERIFY(std::abs(e.startLevel - 0.5) < 1e-12);
    QCOMPARE(e.startTime, 10.175);
    QVERIFY(std::abs(e.level(10.175) - 0.5) < 1e-12); // no jump
    QVERIFY(std::abs(e.secondsUntilSettled(10.175) - 0.25) < 1e-12);
    QCOMPARE(e.level(10.425), 0.0);
}

void tst_EqualizerWaveform::retargetingToTheSameStateChangesNothing()
{
    EqualizerEnvelope e(0.2, true, 3);
    // Asking for the state already held must leave startLevel and startTime as they were, so
    // repeated calls do not restart the ramp.
    const EqualizerEnvelope before = e;
    e.setPlaying(true, 3.1);
    QCOMPARE(e, before);
    // The start level is clamped to [0, 1], so −4 becomes 0 and 4 becomes 1.
    QCOMPARE(EqualizerEnvelope(-4, true, 0).startLevel, 0.0);
    QCOMPARE(EqualizerEnvelope(4, false, 0).startLevel, 1.0);
}

void tst_EqualizerWaveform::settling()
{
    const EqualizerEnvelope settled(1, true, 0);
    QVERIFY(settled.isSettled(0));
    QCOMPARE(settled.secondsUntilSettled(0), 0.0);

    // Rising from 0 at t = 10 over 0.35 s leaves 0.15 s to go at 10.2. Any time past 10.35 counts
    // as settled, with nothing left.
    const EqualizerEnvelope rising(0, true, 10);
    QVERIFY(!rising.isSettled(10.2));
    QVERIFY(std::abs(rising.secondsUntilSettled(10.2) - 0.15) < 1e-12);
    QVERIFY(rising.isSettled(10.351));
    QCOMPARE(rising.secondsUntilSettled(99), 0.0);
    // ease clamps input below 0 to 0 and above 1 to 1, and maps 0.5 to 0.5.
    QCOMPARE(EqualizerEnvelope::ease(-1), 0.0);
    QCOMPARE(EqualizerEnvelope::ease(0.5), 0.5);
    QCOMPARE(EqualizerEnvelope::ease(2), 1.0);
}

QTEST_GUILESS_MAIN(tst_EqualizerWaveform)
#include "tst_EqualizerWaveform.moc"
