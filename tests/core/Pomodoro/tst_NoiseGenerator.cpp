/*
 * Pins the noise generator's output for white, pink and brown noise. The first four samples for
 * seeds 0 and 42 are fixed, so any change to the random stream or the filters shows up. Seed 0 is
 * swapped for a fixed nonzero state, long runs stay within -1 to 1, and fill() writes the same
 * sequence that next() returns.
 */
#include "core/Pomodoro/NoiseGenerator.hpp"

#include <QTest>
#include <array>
#include <vector>

using namespace orvi;

using Samples = std::array<float, 4>;

class tst_NoiseGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstSamples_data();
    void firstSamples();
    void seedZeroIsTheDefault();
    void staysInRange_data();
    void staysInRange();
    void fillMatchesNext();
};

// QCOMPARE on floats uses qFuzzyCompare, so these values must match to about float precision.
void tst_NoiseGenerator::firstSamples_data()
{
    QTest::addColumn<NoiseKind>("kind");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<Samples>("expected");
    QTest::newRow("white 0") << NoiseKind::white << quint64(0)
                             << Samples {-0.89441824f, -0.337759435f, 0.314634711f, -0.0200791918f};
    QTest::newRow("white 42") << NoiseKind::white << quint64(42)
                              << Samples {-0.321829468f, 0.564511716f, 0.580274105f, 0.888085246f};
    QTest::newRow("pink 0") << NoiseKind::pink << quint64(0)
                            << Samples {-0.162060022f, -0.156639755f, -0.0438163318f, -0.0503159612f};
    QTest::newRow("pink 42") << NoiseKind::pink << quint64(42)
                             << Samples {-0.0583124161f, 0.0679425448f, 0.142067164f, 0.24364686f};
    QTest::newRow("brown 0") << NoiseKind::brown << quint64(0)
                             << Samples {-0.0613816455f, -0.0833576545f, -0.0601306111f, -0.0603295639f};
    QTest::newRow("brown 42") << NoiseKind::brown << quint64(42)
                              << Samples {-0.0220863372f, 0.0170877278f, 0.0565754063f, 0.116413109f};
}

void tst_NoiseGenerator::firstSamples()
{
    QFETCH(NoiseKind, kind);
    QFETCH(quint64, seed);
    QFETCH(Samples, expected);
    NoiseGenerator generator(kind, seed);
    for (float sample : expected)
        QCOMPARE(generator.next(), sample);
}

void tst_NoiseGenerator::seedZeroIsTheDefault()
{
    // Seed 0 is not kept: the state becomes this constant, and seeding with it explicitly gives
    // the same eight samples.
    NoiseGenerator zero(NoiseKind::white, 0);
    QCOMPARE(zero.state, quint64(0x9E3779B97F4A7C15ULL));
    NoiseGenerator explicitSeed(NoiseKind::white, 0x9E3779B97F4A7C15ULL);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(zero.next(), explicitSeed.next());
}

void tst_NoiseGenerator::staysInRange_data()
{
    QTest::addColumn<NoiseKind>("kind");
    QTest::newRow("white") << NoiseKind::white;
    QTest::newRow("pink") << NoiseKind::pink;
    QTest::newRow("brown") << NoiseKind::brown;
}

void tst_NoiseGenerator::staysInRange()
{
    QFETCH(NoiseKind, kind);
    NoiseGenerator generator(kind, 7);
    // Both bounds start at 0, so the later checks against ±0.1 pass only if real samples go beyond
    // them.
    float lowest = 0;
    float highest = 0;
    // 441000 samples are ten seconds at 44100 samples per second.
    for (int i = 0; i < 441000; ++i) {
        const float sample = generator.next();
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    QVERIFY(lowest >= -1.0f);
    QVERIFY(highest <= 1.0f);
    // Ten seconds of any kind are heard: the samples swing both ways.
    QVERIFY(lowest < -0.1f);
    QVERIFY(highest > 0.1f);
}

void tst_NoiseGenerator::fillMatchesNext()
{
    NoiseGenerator filled(NoiseKind::pink, 0);
    // The buffer starts at 9.0, so any slot that fill() skips would show in the comparison.
    std::vector<float> buffer(3, 9.0f);
    filled.fill(buffer);
    QCOMPARE(buffer, (std::vector<float> {-0.162060022f, -0.156639755f, -0.0438163318f}));
    std::vector<float> empty;
    // Filling an empty buffer draws nothing, so the next sample is still the fourth one for pink
    // seed 0.
    filled.fill(empty);
    QCOMPARE(filled.next(), -0.0503159612f);
}

QTEST_APPLESS_MAIN(tst_NoiseGenerator)
#include "tst_NoiseGenerator.moc"
