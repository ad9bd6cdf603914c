/*
 * Checks NowPlayingTrack and OutsideNumbers. NowPlayingTrack stores a position at a reference date
 * plus a rate, and derives the live position from them. OutsideNumbers clamps numbers coming from
 * outside into usable ranges or rejects them. The elapsed rows trace the position formula and its
 * clamps. The identity rows fix the text key that names a song regardless of playback state. The
 * snapshot test checks that NowPlayingSnapshot's nothing and of forms compare as values.
 */
#include "core/NowPlaying/NowPlayingTrack.hpp"
#include "core/NowPlaying/OutsideNumbers.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Every test track's reference date, so elapsed is always asked about t0 plus an offset.
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
// Non-finite inputs, fed both to track fields and to OutsideNumbers.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a track at t0 with a fixed title and artist. Fields not named keep their defaults, so
// each row sets only what it tests.
NowPlayingTrack track(bool playing, double elapsed, std::optional<double> duration, double rate = 1)
{
    return NowPlayingTrack {.title = u"Song"_s,
        .artist = u"Band"_s,
        .duration = duration,
        .isPlaying = playing,
        .elapsedAtReference = elapsed,
        .referenceDate = t0,
        .playbackRate = rate};
}
} // namespace

class tst_NowPlayingTrack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elapsed_data();
    void elapsed();
    void identity_data();
    void identity();
    void equalityCoversEveryFieldButIdentityOnlyTheSong();
    void snapshots();
    void outsideNumbers_data();
    void outsideNumbers();
    void outsideDates();
};

void tst_NowPlayingTrack::elapsed_data()
{
    QTest::addColumn<NowPlayingTrack>("track");
    QTest::addColumn<double>("secondsAfter");
    QTest::addColumn<double>("expected");
    // While playing, expected values follow elapsed + secondsAfter × rate: 30 + 10 × 1 = 40 and 30
    // + 10 × 2 = 50. Paused ignores the offset and stays at 30 even 500 s later.
    QTest::newRow("paused stays") << track(false, 30, 200.0) << 500.0 << 30.0;
    QTest::newRow("playing runs") << track(true, 30, 200.0) << 10.0 << 40.0;
    QTest::newRow("rate 2") << track(true, 30, 200.0, 2) << 10.0 << 50.0;
    // 30 + 9000 exceeds the 200 s duration and is capped at 200. With no duration the next row
    // returns the full sum, 9030.
    QTest::newRow("capped at duration") << track(true, 30, 200.0) << 9000.0 << 200.0;
    QTest::newRow("no duration keeps growing") << track(true, 30, std::nullopt) << 9000.0 << 9030.0;
    // The result never drops below 0: a paused -5 floors to 0, and 3 − 10 = −7 floors to 0.
    // Meanwhile 30 − 10 = 20 shows an earlier date is otherwise used as it is.
    QTest::newRow("negative elapsed floors") << track(false, -5, 200.0) << 0.0 << 0.0;
    QTest::newRow("date before reference floors") << track(true, 3, 200.0) << -10.0 << 0.0;
    QTest::newRow("date before reference used unchanged") << track(true, 30, 200.0) << -10.0 << 20.0;
    // A duration of 0 or below does not act as a cap; 30 + 10 = 40 is kept.
    QTest::newRow("duration 0 does not cap") << track(true, 30, 0.0) << 10.0 << 40.0;
    QTest::newRow("negative duration does not cap") << track(true, 30, -4.0) << 10.0 << 40.0;
    // A NaN elapsed or a NaN rate makes the whole result 0 rather than 30 or 40, while an infinite
    // elapsed is capped to the duration, 200.
    QTest::newRow("NaN elapsed is 0") << track(true, kNaN, 200.0) << 10.0 << 0.0;
    QTest::newRow("NaN rate is 0") << track(true, 30, 200.0, kNaN) << 10.0 << 0.0;
    QTest::newRow("infinite elapsed capped") << track(false, kInf, 200.0) << 0.0 << 200.0;
}

void tst_NowPlayingTrack::elapsed()
{
    QFETCH(NowPlayingTrack, track);
    QFETCH(double, secondsAfter);
    QFETCH(double, expected);
    // Seconds become whole milliseconds, so −10 means 10000 ms before t0.
    QCOMPARE(track.elapsed(t0.addMSecs(qint64(secondsAfter * 1000))), expected);
}

void tst_NowPlayingTrack::identity_data()
{
    QTest::addColumn<NowPlayingTrack>("track");
    QTest::addColumn<QString>("identity");
    // 215.5 s rounds to 216, giving title|artist|album|seconds with the unset album left empty
    // between its bars.
    NowPlayingTrack song = track(true, 0, 215.5);
    QTest::newRow("example") << song << u"song|band||216"_s;
    // Title and album are trimmed, tab included, and lower-cased, the accented letter too.
    NowPlayingTrack spaced = song;
    spaced.title = u"  SONG\t"_s;
    spaced.album = u" Álbum "_s;
    QTest::newRow("trim and lower") << spaced << u"song|band|álbum|216"_s;
    // 215.4 rounds down to 215 and 215.6 rounds up to 216.
    song.duration = 215.4;
    QTest::newRow("215.4") << song << u"song|band||215"_s;
    song.duration = 215.6;
    QTest::newRow("215.6") << song << u"song|band||216"_s;
    // An unset, NaN or far out-of-range duration prints - in the seconds part.
    song.duration = std::nullopt;
    QTest::newRow("no duration") << song << u"song|band||-"_s;
    song.duration = kNaN;
    QTest::newRow("NaN duration") << song << u"song|band||-"_s;
    song.duration = 1e300;
    QTest::newRow("huge duration") << song << u"song|band||-"_s;
}

void tst_NowPlayingTrack::identity()
{
    QFETCH(NowPlayingTrack, track);
    QFETCH(QString, identity);
    QCOMPARE(track.identity(), identity);
    // The query's cache key is exactly the identity string, so tracks with equal identities give
    // equal keys.
    QCOMPARE(track.query().cacheKey(), identity);
}

void tst_NowPlayingTrack::equalityCoversEveryFieldButIdentityOnlyTheSong()
{
    // Eleven copies each change one field. Every copy must differ under != yet keep base's
    // identity, so identity ignores playback, artwork, source and IDs, and folds the text fields.
    const NowPlayingTrack base = track(true, 10, 200.0);
    QList<NowPlayingTrack> variants;
    for (int i = 0; i < 11; ++i)
        variants.append(base);
    variants[0].isPlaying = false;
    variants[1].elapsedAtReference = 11;
    variants[2].artworkData = QByteArray("\x89PNG", 4);
    variants[3].referenceDate = t0.addMSecs(1);
    variants[4].playbackRate = 2;
    variants[5].sourceBundleID = u"com.apple.Music"_s;
    variants[6].trackID = u"spotify:track:x"_s;
    variants[7].artworkURL = u"https://i.scdn.co/image/x"_s;
    // An empty album, a lower-case title and a trailing space on the artist each make a different
    // track but the same song.
    variants[8].album = u""_s;
    variants[9].title = u"song"_s;
    variants[10].artist = u"Band "_s;
    for (const NowPlayingTrack &other : variants) {
        QVERIFY(other != base);
        QCOMPARE(other.identity(), base.identity());
    }
    QCOMPARE(NowPlayingTrack(base), base);
}

void tst_NowPlayingTrack::snapshots()
{
    const NowPlayingTrack a = track(true, 1, 2.0);
    // nothing equals itself, of(a) equals another of(a), and snapshots of two tracks that differ
    // only in isPlaying are unequal.
    QCOMPARE(NowPlayingSnapshot::nothing(), NowPlayingSnapshot::nothing());
    QVERIFY(NowPlayingSnapshot::nothing().isNothing());
    QCOMPARE(NowPlayingSnapshot::of(a), NowPlayingSnapshot::of(a));
    QVERIFY(!NowPlayingSnapshot::of(a).isNothing());
    QVERIFY(NowPlayingSnapshot::of(a) != NowPlayingSnapshot::nothing());
    QVERIFY(NowPlayingSnapshot::of(a) != NowPlayingSnapshot::of(track(false, 1, 2.0)));
}

void tst_NowPlayingTrack::outsideNumbers_data()
{
    QTest::addColumn<double>("input");
    QTest::addColumn<std::optional<double>>("seconds");
    QTest::addColumn<std::optional<double>>("rate");
    // The same input goes to duration, position and rate; 12.5 passes all three unchanged.
    QTest::newRow("plain") << 12.5 << std::optional(12.5) << std::optional(12.5);
    // −1 clamps to 0 in all three functions.
    QTest::newRow("negative") << -1.0 << std::optional(0.0) << std::optional(0.0);
    // 1e300 clamps to 10'000'000 for duration and position, but to 100 for rate.
    QTest::newRow("1e300") << 1e300 << std::optional(10'000'000.0) << std::optional(100.0);
    // NaN and negative infinity give no value at all, unlike −1, which clamps to 0.
    QTest::newRow("NaN") << kNaN << std::optional<double>() << std::optional<double>();
    QTest::newRow("-kInf") << -kInf << std::optional<double>() << std::optional<double>();
}

void tst_NowPlayingTrack::outsideNumbers()
{
    QFETCH(double, input);
    QFETCH(std::optional<double>, seconds);
    QFETCH(std::optional<double>, rate);
    QCOMPARE(OutsideNumbers::duration(input), seconds);
    QCOMPARE(OutsideNumbers::position(input), seconds);
    QCOMPARE(OutsideNumbers::rate(input), rate);
}

void tst_NowPlayingTrack::outsideDates()
{
    // Fractional epoch seconds keep their milliseconds: the .25 s part becomes 250 ms.
    QCOMPARE(OutsideNumbers::epochDate(1'750'000'000.25),
        QDateTime::fromMSecsSinceEpoch(1'750'000'000'250, Qt::UTC));
    // Negative seconds clamp to the epoch itself. 1e300 clamps to the fixed upper bound in the
    // expected ISO string, and NaN gives no date.
    QCOMPARE(OutsideNumbers::epochDate(-5), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    QCOMPARE(OutsideNumbers::epochDate(1e300)->toString(Qt::ISODate), u"9999-12-31T23:59:59Z"_s);
    QCOMPARE(OutsideNumbers::epochDate(kNaN), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_NowPlayingTrack)
#include "tst_NowPlayingTrack.moc"
