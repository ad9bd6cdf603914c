/*
 * Tests the pure seek helpers behind the now-playing bar. A pointer or an elapsed time becomes a
 * fraction, a fraction becomes seconds clamped for sending, and seconds become clock text and a
 * three-decimal number placed in a player script chosen by bundle id. ScrubState holds the
 * fraction during a drag, and SeekFilter holds a pending seek so that stale position reports
 * cannot pull the bar back. The last tests cover the messages for script error codes and the
 * one-line diagnostic of the last seek, which reuses the clock and number formats.
 */
#include "core/NowPlaying/SeekFilter.hpp"
#include "core/NowPlaying/SeekMath.hpp"
#include "core/NowPlaying/SeekScript.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A fixed UTC instant, so every offset in the filter tests is measured from the same start and no
// result depends on the machine clock or time zone.
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
using OptD = std::optional<double>;
} // namespace

class tst_SeekRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barFraction_data();
    void barFraction();
    void elapsedFraction_data();
    void elapsedFraction();
    void secondsForFraction_data();
    void secondsForFraction();
    void clampForSeek_data();
    void clampForSeek();
    void clockText_data();
    void clockText();
    void scriptNumber_data();
    void scriptNumber();
    void scriptSource();
    void scrubState();
    void filter_data();
    void filter();
    void filterEndsOnAnotherTrackAndOnCancel();
    void messages_data();
    void messages();
    void diagnostics();
};

// The pointer position over the bar width is clamped to [0, 1], so 50 over 200 gives 0.25. A zero
// or infinite width, or a NaN x, gives 0 instead of a raw division result.
void tst_SeekRules::barFraction_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("fraction");
    QTest::newRow("middle") << 50.0 << 200.0 << 0.25;
    QTest::newRow("left of bar") << -5.0 << 200.0 << 0.0;
    QTest::newRow("right of bar") << 500.0 << 200.0 << 1.0;
    QTest::newRow("zero width") << 5.0 << 0.0 << 0.0;
    QTest::newRow("NaN x") << kNaN << 200.0 << 0.0;
    QTest::newRow("infinite width") << 5.0 << kInf << 0.0;
}

void tst_SeekRules::barFraction()
{
    QFETCH(double, x);
    QFETCH(double, width);
    QFETCH(double, fraction);
    QCOMPARE(SeekMath::fraction(x, width), fraction);
}

void tst_SeekRules::elapsedFraction_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<OptD>("duration");
    QTest::addColumn<double>("fraction");
    // Elapsed over duration is clamped: 100 of 200 is 0.5 and 300 of 200 stops at 1. A missing,
    // zero or NaN duration gives 0, so the bar stays at the start.
    QTest::newRow("half") << 100.0 << OptD(200.0) << 0.5;
    QTest::newRow("past end") << 300.0 << OptD(200.0) << 1.0;
    QTest::newRow("no duration") << 100.0 << OptD() << 0.0;
    QTest::newRow("zero duration") << 100.0 << OptD(0.0) << 0.0;
    QTest::newRow("NaN duration") << 100.0 << OptD(kNaN) << 0.0;
    QTest::newRow("NaN elapsed") << kNaN << OptD(200.0) << 0.0;
}

void tst_SeekRules::elapsedFraction()
{
    QFETCH(double, elapsed);
    QFETCH(OptD, duration);
    QFETCH(double, fraction);
    QCOMPARE(SeekMath::fraction(elapsed, duration), fraction);
}

void tst_SeekRules::secondsForFraction_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<OptD>("duration");
    QTest::addColumn<double>("seconds");
    // The fraction is clamped before scaling, so 1.5 of 200 gives 200 rather than 300, and -0.1
    // gives 0. With no duration there is nothing to scale, so the result is 0.
    QTest::newRow("0.5 of 200") << 0.5 << OptD(200.0) << 100.0;
    QTest::newRow("1.5") << 1.5 << OptD(200.0) << 200.0;
    QTest::newRow("-0.1") << -0.1 << OptD(200.0) << 0.0;
    QTest::newRow("no duration") << 0.5 << OptD() << 0.0;
    QTest::newRow("NaN fraction") << kNaN << OptD(200.0) << 0.0;
}

void tst_SeekRules::secondsForFraction()
{
    QFETCH(double, fraction);
    QFETCH(OptD, duration);
    QFETCH(double, seconds);
    QCOMPARE(SeekMath::seconds(fraction, duration), seconds);
}

void tst_SeekRules::clampForSeek_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<OptD>("duration");
    QTest::addColumn<double>("clamped");
    // Targets below zero become 0, and targets past the end stop one second short of it: 250 with
    // 200 gives 199. A 1.5 s track still gives 1.5, not 0.5. With no duration or an infinite one
    // the seconds pass unchanged, and NaN becomes 0.
    QTest::newRow("-5") << -5.0 << OptD(200.0) << 0.0;
    QTest::newRow("250") << 250.0 << OptD(200.0) << 199.0;
    QTest::newRow("150") << 150.0 << OptD(200.0) << 150.0;
    QTest::newRow("short track") << 5.0 << OptD(1.5) << 1.5;
    QTest::newRow("no duration") << 5.0 << OptD() << 5.0;
    QTest::newRow("NaN") << kNaN << OptD(200.0) << 0.0;
    QTest::newRow("infinite duration") << 5.0 << OptD(kInf) << 5.0;
}

void tst_SeekRules::clampForSeek()
{
    QFETCH(double, seconds);
    QFETCH(OptD, duration);
    QFETCH(double, clamped);
    QCOMPARE(SeekMath::clampForSeek(seconds, duration), clamped);
}

void tst_SeekRules::clockText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Seconds are truncated, not rounded, so 59.9 shows 0:59. Below an hour the form is m:ss, and
    // from 3600 on it is h:mm:ss, so 3725 gives 1:02:05.
    QTest::newRow("0") << 0.0 << u"0:00"_s;
    QTest::newRow("65") << 65.0 << u"1:05"_s;
    QTest::newRow("59.9") << 59.9 << u"0:59"_s;
    QTest::newRow("3599") << 3599.0 << u"59:59"_s;
    QTest::newRow("3600") << 3600.0 << u"1:00:00"_s;
    QTest::newRow("3725") << 3725.0 << u"1:02:05"_s;
    QTest::newRow("-3") << -3.0 << u"0:00"_s;
    QTest::newRow("NaN") << kNaN << u"0:00"_s;
    // 2777·3600 + 46·60 + 40 is 10,000,000 seconds, so huge inputs are capped there; the script
    // number below has the same cap.
    QTest::newRow("1e300") << 1e300 << u"2777:46:40"_s;
}

void tst_SeekRules::clockText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(PlaybackClock::text(seconds), text);
}

void tst_SeekRules::scriptNumber_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("83") << 83.0 << u"83.000"_s;
    // Three decimals, rounded: 12.3456 becomes 12.346. 1.0005 must round up to 1.001 even though
    // it has no exact binary form. Negative and NaN seconds are written as 0.000.
    QTest::newRow("12.3456") << 12.3456 << u"12.346"_s;
    QTest::newRow("-1") << -1.0 << u"0.000"_s;
    QTest::newRow("0.25") << 0.25 << u"0.250"_s;
    QTest::newRow("half a millisecond up") << 1.0005 << u"1.001"_s;
    QTest::newRow("NaN") << kNaN << u"0.000"_s;
    QTest::newRow("1e300") << 1e300 << u"10000000.000"_s;
}

void tst_SeekRules::scriptNumber()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(SeekScript::number(seconds), text);
}

void tst_SeekRules::scriptSource()
{
    QCOMPARE(SeekScript::source(u"com.spotify.client"_s, 83),
        u"tell application id \"com.spotify.client\" to set player position to 83.000"_s);
    QCOMPARE(SeekScript::source(u"com.apple.Music"_s, 0.25),
        u"tell application id \"com.apple.Music\" to set player position to 0.250"_s);
    // Only exactly matching bundle ids produce a script. The lower-case variant and an id carrying
    // a quote both give nullopt, so no other text is ever placed inside the quotes.
    QCOMPARE(SeekScript::source(u"com.apple.music"_s, 1), std::nullopt);
    QCOMPARE(SeekScript::source(u"com.spotify.client\" to quit"_s, 1), std::nullopt);
}

void tst_SeekRules::scrubState()
{
    ScrubState scrub;
    QVERIFY(!scrub.isScrubbing());
    // Updates clamp into [0, 1] and turn NaN into 0. end() hands back the fraction once and leaves
    // the state idle, and cancel() must restore a value equal to a fresh ScrubState.
    scrub.update(1.4);
    QCOMPARE(scrub.fraction, OptD(1.0));
    scrub.update(kNaN);
    QCOMPARE(scrub.fraction, OptD(0.0));
    scrub.update(0.3);
    QVERIFY(scrub.isScrubbing());
    QCOMPARE(scrub.end(), OptD(0.3));
    QVERIFY(!scrub.isScrubbing());
    QCOMPARE(scrub.end(), OptD());
    scrub.update(0.5);
    scrub.cancel();
    QCOMPARE(scrub, ScrubState());
}

void tst_SeekRules::filter_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("wasPlaying");
    QTest::addColumn<OptD>("duration");
    QTest::addColumn<double>("reported");
    QTest::addColumn<double>("after");
    QTest::addColumn<SeekResolution>("resolution");
    QTest::addColumn<bool>("stillPending");
    // Each row begins a seek at t0 and feeds one report `after` seconds later. A playing seek
    // expects target plus elapsed time, capped at the duration, and a paused one expects the
    // target. Before 1.5 s a far report is refused and the expectation shown instead (95 against
    // 100.5), while a close one is accepted (101 against 100.8). From 1.5 s on, any report is
    // accepted.
    QTest::newRow("stale report refused")
        << 100.0 << true << OptD(300.0) << 95.0 << 0.5 << SeekResolution {false, 100.5} << true;
    QTest::newRow("agreeing report accepted")
        << 100.0 << true << OptD(300.0) << 101.0 << 0.8 << SeekResolution {true, 101.0} << false;
    QTest::newRow("late report accepted")
        << 100.0 << true << OptD(300.0) << 95.0 << 1.6 << SeekResolution {true, 95.0} << false;
    QTest::newRow("exactly at hold window")
        << 100.0 << true << OptD(300.0) << 95.0 << 1.5 << SeekResolution {true, 95.0} << false;
    QTest::newRow("paused expects the target")
        << 100.0 << false << OptD(300.0) << 90.0 << 1.0 << SeekResolution {false, 100.0} << true;
    // 99.5 plus one second of play would be 100.5, but the duration caps the expectation at 100.
    QTest::newRow("capped at duration")
        << 99.5 << true << OptD(100.0) << 50.0 << 1.0 << SeekResolution {false, 100.0} << true;
    // A report stamped one second before the jump counts as zero elapsed time, so the expectation
    // stays 100 instead of 99.
    QTest::newRow("report before the jump does not run back")
        << 100.0 << true << OptD(300.0) << 90.0 << -1.0 << SeekResolution {false, 100.0} << true;
}

void tst_SeekRules::filter()
{
    QFETCH(double, target);
    QFETCH(bool, wasPlaying);
    QFETCH(OptD, duration);
    QFETCH(double, reported);
    QFETCH(double, after);
    QFETCH(SeekResolution, resolution);
    QFETCH(bool, stillPending);
    SeekFilter filter;
    // With nothing pending, resolve accepts the report as is.
    QCOMPARE(filter.resolve(7, t0, u"a"_s, duration), (SeekResolution {true, 7}));
    filter.begin(target, t0, wasPlaying, u"song|band||300"_s);
    QCOMPARE(filter.pending(), (PendingSeek {target, t0, wasPlaying, u"song|band||300"_s}));
    QCOMPARE(filter.resolve(reported, t0.addMSecs(qint64(after * 1000)), u"song|band||300"_s, duration),
        resolution);
    // Accepting a report ends the pending seek, while a refused one keeps it for the next report.
    QCOMPARE(filter.pending().has_value(), stillPending);
}

void tst_SeekRules::filterEndsOnAnotherTrackAndOnCancel()
{
    SeekFilter filter;
    filter.begin(100, t0, true, u"a"_s);
    QCOMPARE(filter.expectedPosition(t0.addSecs(2)), OptD(102.0));
    // A report for another track key is accepted at once and drops the pending seek, whose
    // expectation belonged to the old track.
    QCOMPARE(filter.resolve(5, t0.addMSecs(200), u"b"_s, 300.0), (SeekResolution {true, 5}));
    QCOMPARE(filter.pending(), std::nullopt);
    QCOMPARE(filter.expectedPosition(t0), OptD());
    filter.begin(100, t0, true, u"a"_s);
    // A second begin replaces the first, so the paused seek to 40 still expects 40 nine seconds
    // later.
    filter.begin(40, t0, false, u"a"_s);
    QCOMPARE(filter.expectedPosition(t0.addSecs(9)), OptD(40.0));
    filter.cancel();
    QCOMPARE(filter, SeekFilter());
}

void tst_SeekRules::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Each code maps to one text with the player name inserted. -600 and -609 share one text, the
    // looped codes share another, and -1712 has its own. Any other code, such as -50, gets a
    // generic text quoting it.
    QTest::newRow("-1743") << -1743
                           << u"Falta a permissão de Automação para Spotify. Libere nas configurações de "
                              u"privacidade do computador."_s;
    QTest::newRow("-600") << -600 << u"Spotify não está aberto."_s;
    QTest::newRow("-609") << -609 << u"Spotify não está aberto."_s;
    for (const int code : {-10006, -10004, -1708, -1728, -1700})
        QTest::addRow("%d", code)
            << code
            << u"Spotify não aceitou pular para essa posição. Esta faixa ou este player "
               u"pode não permitir."_s;
    QTest::newRow("timed out")
        << -1712 << u"Não consegui pular a faixa no Spotify (o player não respondeu a tempo)."_s;
    QTest::newRow("other") << -50 << u"Não consegui pular a faixa no Spotify (erro -50)."_s;
}

void tst_SeekRules::messages()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(SeekMessages::userMessage(code, u"Spotify"_s), text);
}

void tst_SeekRules::diagnostics()
{
    const auto clock = [](const QDateTime &d) { return d.toString(u"HH:mm:ss"_s); };
    QCOMPARE(SeekDiagnostics::describe(std::nullopt, clock), u"último seek: nenhum"_s);
    // 9 h 5 min 3 s after the epoch, which the UTC clock lambda prints as 09:05:03.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(3600 * 9 + 5 * 60 + 3, Qt::UTC);
    QCOMPARE(SeekDiagnostics::describe(SeekRecord {u"Música"_s, 83, SeekOutcome::ok(), at}, clock),
        u"último seek: Música, alvo 1:23 (83.000 s), resultado ok, às 09:05:03"_s);
    // The target is shown both as clock text and as the script number, so 3725.5 gives 1:02:05,
    // truncated, next to 3725.500 s. A failed outcome describes its code, and a blocked one
    // carries its reason.
    QCOMPARE(
        SeekDiagnostics::describe(SeekRecord {u"Spotify"_s, 3725.5, SeekOutcome::failed(-1728), at}, clock),
        u"último seek: Spotify, alvo 1:02:05 (3725.500 s), resultado falhou (o player não achou o que foi pedido), às 09:05:03"_s);
    QCOMPARE(SeekOutcome::blocked(u"sem duração"_s).label(), u"não enviado (sem duração)"_s);
}

QTEST_GUILESS_MAIN(tst_SeekRules)
#include "tst_SeekRules.moc"
