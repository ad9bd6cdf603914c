/*
 * Tests how failed lyrics requests are retried and remembered. LyricsRetryPolicy decides, from the
 * attempt number, the outcome, an optional Retry-After and a jitter value, whether to wait and for
 * how long. It also parses Retry-After headers and spaces out automatic rechecks after a whole
 * lookup fails. LyricsRetryEvent formats one retry log line, and LyricsErrorGate decides whether a
 * failure reaches the user. LyricsNegativeCache keeps recent failures per key until they expire,
 * taking the current time as an argument so tests can drive the clock.
 */
#include "core/Lyrics/LyricsNegativeCache.hpp"
#include "core/Lyrics/LyricsRetryPolicy.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Used by the row that checks a non-finite jitter.
const double inf = std::numeric_limits<double>::infinity();
}

class tst_LyricsRetryPolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makeRaisesLimits();
    void delay_data();
    void delay();
    void parseRetryAfter_data();
    void parseRetryAfter();
    void autoRecheck();
    void logText_data();
    void logText();
    void errorGate();
    void negativeCacheExpiry();
    void negativeCacheCapacity();
};

void tst_LyricsRetryPolicy::makeRaisesLimits()
{
    // make raises maxAttempts to at least 1 and the last argument, the recheck limit, to at least
    // 0.
    const auto p = LyricsRetryPolicy::make(0, {}, 1, 0.3, 5, -2);
    QCOMPARE(p.maxAttempts, 1);
    QCOMPARE(p.maxAutoRechecks, 0);
    // standard() is exactly these numbers: 4 attempts, backoffs 0.5/1.5/4.0 s, a 10 s cap, jitter
    // 0.3, a 60 s recheck delay and 3 rechecks.
    QCOMPARE(LyricsRetryPolicy::standard(), LyricsRetryPolicy::make(4, {0.5, 1.5, 4.0}, 10, 0.3, 60, 3));
}

void tst_LyricsRetryPolicy::delay_data()
{
    QTest::addColumn<int>("maxAttempts");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<LyricsRetryOutcome>("outcome");
    QTest::addColumn<std::optional<double>>("retryAfter");
    QTest::addColumn<double>("jitter");
    QTest::addColumn<std::optional<double>>("wait");
    using O = LyricsRetryOutcome;
    const std::optional<double> none;
    // The expected 0.55 is the first 0.5 s backoff times 1.1.
    QTest::newRow("503 first, jitter 0.1") << 4 << 1 << O::http(503) << none << 0.1 << std::optional(0.55);
    QTest::newRow("503 third") << 4 << 3 << O::http(503) << none << 0.0 << std::optional(4.0);
    // No wait is returned on the last allowed attempt, on attempt 0, or when only one attempt is
    // allowed.
    QTest::newRow("503 last attempt") << 4 << 4 << O::http(503) << none << 0.0 << none;
    QTest::newRow("attempt 0") << 4 << 0 << O::http(503) << none << 0.0 << none;
    QTest::newRow("one attempt allowed") << 1 << 1 << O::http(503) << none << 0.0 << none;
    // Past the end of the backoff list the last entry, 4.0 s, is reused.
    QTest::newRow("attempt 5 of 8: last backoff")
        << 8 << 5 << O::http(500) << none << 0.0 << std::optional(4.0);
    // Client errors are not retried, except 429; 599 is still treated as a server error while 600
    // is not.
    QTest::newRow("404") << 4 << 1 << O::http(404) << none << 0.0 << none;
    QTest::newRow("400") << 4 << 1 << O::http(400) << none << 0.0 << none;
    QTest::newRow("429") << 4 << 1 << O::http(429) << none << 0.0 << std::optional(0.5);
    QTest::newRow("599") << 4 << 2 << O::http(599) << none << 0.0 << std::optional(1.5);
    QTest::newRow("600") << 4 << 1 << O::http(600) << none << 0.0 << none;
    // The expected 3.9 is 3 × 1.3, matching the 0.3 given to make rather than the 0.9 passed in.
    QTest::newRow("retry-after 3, max jitter")
        << 4 << 1 << O::http(429) << std::optional(3.0) << 0.9 << std::optional(3.9);
    QTest::newRow("retry-after at the cap")
        << 4 << 1 << O::http(429) << std::optional(10.0) << 0.0 << std::optional(10.0);
    // A Retry-After above the 10 s cap cancels the retry rather than being shortened to the cap.
    QTest::newRow("retry-after above the cap")
        << 4 << 1 << O::http(429) << std::optional(10.5) << 0.0 << none;
    // A Retry-After of zero is honoured as an immediate retry, while a negative one falls back to
    // the backoff.
    QTest::newRow("retry-after 0") << 4 << 1 << O::http(503) << std::optional(0.0) << 0.0
                                   << std::optional(0.0);
    QTest::newRow("negative retry-after ignored")
        << 4 << 1 << O::http(503) << std::optional(-1.0) << 0.0 << std::optional(0.5);
    // Negative or infinite jitter adds nothing, leaving the plain 0.5 s backoff.
    QTest::newRow("negative jitter") << 4 << 1 << O::http(503) << none << -0.5 << std::optional(0.5);
    QTest::newRow("infinite jitter") << 4 << 1 << O::http(503) << none << inf << std::optional(0.5);
    // A transient network code is retried like a server error, while the offline code and other()
    // are not.
    QTest::newRow("transient network") << 4 << 1 << O::network(-1005) << none << 0.0 << std::optional(0.5);
    QTest::newRow("offline is not retried") << 4 << 1 << O::network(-1009) << none << 0.0 << none;
    QTest::newRow("other") << 4 << 1 << O::other() << none << 0.0 << none;
}

void tst_LyricsRetryPolicy::delay()
{
    QFETCH(int, maxAttempts);
    QFETCH(int, attempt);
    QFETCH(LyricsRetryOutcome, outcome);
    QFETCH(std::optional<double>, retryAfter);
    QFETCH(double, jitter);
    QFETCH(std::optional<double>, wait);
    // Only maxAttempts varies by row; the rest matches standard().
    const auto p = LyricsRetryPolicy::make(maxAttempts, {0.5, 1.5, 4.0}, 10, 0.3, 60, 3);
    const auto got = p.delay(attempt, outcome, retryAfter, jitter);
    QCOMPARE(got.has_value(), wait.has_value());
    // The delay is compared fuzzily because the jitter arithmetic produces non-exact doubles.
    if (wait)
        QVERIFY2(qFuzzyCompare(*got, *wait), qPrintable(QString::number(*got)));
}

void tst_LyricsRetryPolicy::parseRetryAfter_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<std::optional<double>>("seconds");
    QTest::newRow("absent") << std::optional<QString>() << std::optional<double>();
    // Spaces and tabs around the number are trimmed, and decimal fractions and exponents are
    // accepted.
    QTest::newRow("spaces around") << std::optional(u" \t2 "_s) << std::optional(2.0);
    QTest::newRow("fraction") << std::optional(u"1.5"_s) << std::optional(1.5);
    QTest::newRow("exponent") << std::optional(u"2e1"_s) << std::optional(20.0);
    QTest::newRow("zero") << std::optional(u"0"_s) << std::optional(0.0);
    // Negative, empty, comma-decimal, HTTP-date and infinite values all give no delay.
    QTest::newRow("negative") << std::optional(u"-3"_s) << std::optional<double>();
    QTest::newRow("letters") << std::optional(u"soon"_s) << std::optional<double>();
    QTest::newRow("empty") << std::optional(u""_s) << std::optional<double>();
    QTest::newRow("comma") << std::optional(u"1,5"_s) << std::optional<double>();
    QTest::newRow("date") << std::optional(u"Wed, 21 Oct 2015 07:28:00 GMT"_s) << std::optional<double>();
    QTest::newRow("infinity") << std::optional(u"inf"_s) << std::optional<double>();
    // A trailing line break is not trimmed and makes the value invalid.
    QTest::newRow("line break") << std::optional(u"2\n"_s) << std::optional<double>();
}

void tst_LyricsRetryPolicy::parseRetryAfter()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(std::optional<double>, seconds);
    QCOMPARE(LyricsRetryPolicy::parseRetryAfter(value), seconds);
}

void tst_LyricsRetryPolicy::autoRecheck()
{
    const auto p = LyricsRetryPolicy::standard();
    // Offline failures and 404 or decoding failures never schedule a recheck, and the others wait
    // the 60 s recheck delay.
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::offline(), 0), std::nullopt);
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::serverError(503), 2), std::optional(60.0));
    // The second argument is the count of rechecks already done; reaching the limit of 3 stops
    // further rechecks.
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::serverError(503), 3), std::nullopt);
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::serverError(404), 0), std::nullopt);
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::timeout(), 0), std::optional(60.0));
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::rateLimited(), 1), std::optional(60.0));
    QCOMPARE(p.autoRecheckDelay(LyricsFailure::decoding(), 0), std::nullopt);
}

void tst_LyricsRetryPolicy::logText_data()
{
    QTest::addColumn<LyricsRetryEvent>("event");
    QTest::addColumn<QString>("line");
    using O = LyricsRetryOutcome;
    // Waits print with one decimal and a comma separator, and 0.55 and 1.96 come out cut down
    // rather than rounded up.
    QTest::newRow("503") << LyricsRetryEvent {1, 4, O::http(503), 0.55}
                         << u"tentativa 1/4 falhou (HTTP 503); nova tentativa em 0,5 s"_s;
    QTest::newRow("lost") << LyricsRetryEvent {2, 4, O::network(-1005), 1.96}
                          << u"tentativa 2/4 falhou (rede (-1005)); nova tentativa em 1,9 s"_s;
    // The timeout network code prints as "timeout", where other codes print as "rede (code)"; with
    // no wait the line ends "sem nova tentativa".
    QTest::newRow("timeout, last") << LyricsRetryEvent {4, 4, O::network(-1001), std::nullopt}
                                   << u"tentativa 4/4 falhou (timeout); sem nova tentativa"_s;
    QTest::newRow("0.04 s") << LyricsRetryEvent {1, 4, O::http(500), 0.04}
                            << u"tentativa 1/4 falhou (HTTP 500); nova tentativa em 0,0 s"_s;
    QTest::newRow("0.0996 s") << LyricsRetryEvent {1, 4, O::http(500), 0.0996}
                              << u"tentativa 1/4 falhou (HTTP 500); nova tentativa em 0,1 s"_s;
    QTest::newRow("10 s") << LyricsRetryEvent {1, 4, O::other(), 10.0}
                          << u"tentativa 1/4 falhou (outro erro); nova tentativa em 10,0 s"_s;
}

void tst_LyricsRetryPolicy::logText()
{
    QFETCH(LyricsRetryEvent, event);
    QFETCH(QString, line);
    QCOMPARE(event.logText(), line);
}

void tst_LyricsRetryPolicy::errorGate()
{
    using LyricsErrorGate::shouldShowError;
    // No failure means nothing to show, and the exact lowercase "cancelada" is hidden; the match
    // is case-sensitive.
    QVERIFY(!shouldShowError(std::nullopt, false));
    QVERIFY(!shouldShowError(LyricsFailure::other(u"cancelada"_s), false));
    QVERIFY(shouldShowError(LyricsFailure::other(u"Cancelada"_s), false));
    QVERIFY(shouldShowError(LyricsFailure::other(u"erro inesperado"_s), false));
    // A timeout is hidden when the second argument is true and shown when it is false.
    QVERIFY(!shouldShowError(LyricsFailure::timeout(), true));
    QVERIFY(shouldShowError(LyricsFailure::timeout(), false));
}

void tst_LyricsRetryPolicy::negativeCacheExpiry()
{
    // The first argument is the lifetime in seconds (expiresAt is t0 + 60) and the second is the
    // capacity.
    LyricsNegativeCache cache(60, 100);
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const QList<LookupStep> steps {{u"/api/get [título, artista]"_s, 503, std::nullopt, std::nullopt}};
    cache.store(u"k"_s, LyricsFailure::timeout(), steps, t0);
    const auto live = cache.lookup(u"k"_s, t0.addSecs(59));
    QVERIFY(live);
    QCOMPARE(live->failure, LyricsFailure::timeout());
    QCOMPARE(live->steps, steps);
    QCOMPARE(live->expiresAt, t0.addSecs(60));
    // Expiry is exclusive, and a lookup that finds an expired entry also removes it, which brings
    // the size to 0.
    QCOMPARE(cache.lookup(u"k"_s, t0.addSecs(60)), std::nullopt); // exactly at expiry: gone
    QCOMPARE(cache.size(), 0);
    // remove drops a live entry at once, before its lifetime ends.
    cache.store(u"k"_s, LyricsFailure::timeout(), steps, t0);
    cache.remove(u"k"_s);
    QCOMPARE(cache.lookup(u"k"_s, t0), std::nullopt);
}

void tst_LyricsRetryPolicy::negativeCacheCapacity()
{
    LyricsNegativeCache cache(60, 2);
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    // With capacity 2, adding "c" evicts the entry that expires soonest. "a" was stored at t0 and
    // expires at t0 + 60, before "b" at t0 + 65.
    cache.store(u"b"_s, LyricsFailure::timeout(), {}, t0.addSecs(5));
    cache.store(u"a"_s, LyricsFailure::timeout(), {}, t0);
    cache.store(u"c"_s, LyricsFailure::rateLimited(), {}, t0.addSecs(10)); // "a" expires first: it goes
    QCOMPARE(cache.size(), 2);
    QCOMPARE(cache.lookup(u"a"_s, t0.addSecs(10)), std::nullopt);
    QVERIFY(cache.lookup(u"b"_s, t0.addSecs(10)));
    QVERIFY(cache.lookup(u"c"_s, t0.addSecs(10)));
    // Expired entries leave before any live one is evicted.
    cache.store(u"d"_s, LyricsFailure::timeout(), {}, t0.addSecs(66));
    // At t0 + 66, "b" (expiring at 65) has already expired and is dropped to make room, so "c"
    // (expiring at 70) survives alongside "d".
    QVERIFY(cache.lookup(u"c"_s, t0.addSecs(66)));
    QVERIFY(cache.lookup(u"d"_s, t0.addSecs(66)));
}

QTEST_GUILESS_MAIN(tst_LyricsRetryPolicy)
#include "tst_LyricsRetryPolicy.moc"
