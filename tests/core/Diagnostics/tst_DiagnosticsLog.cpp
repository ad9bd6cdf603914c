/*
 * Tests DiagnosticsLog, a bounded log that stamps each entry from a clock. It keeps one list of
 * all lines and a separate list of errors, and hands each cleaned message to an optional sink.
 * Each log is built from a line capacity, an error capacity and a clock, and a set clock keeps
 * stamps predictable. The cases cover line format, capacity floors and trimming, grapheme-aware
 * message cleaning, sink re-entry, clearing, concurrent writers and the shared OrviLog instance.
 */
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Text/UserText.hpp"

#include <QTest>
#include <QTimeZone>
#include <atomic>
#include <thread>
#include <vector>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// 2024-03-05 07:08:09 at UTC-3, the time of every entry.
QDateTime fixedTime()
{
    return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), QTimeZone(-3 * 3600));
}

// One recorded sink call. The defaulted equality lets the test compare the whole list of calls at
// once.
struct SinkCall {
    QString category;
    QString message;
    bool isError;
    friend bool operator==(const SinkCall &, const SinkCall &) = default;
};
} // namespace

class tst_DiagnosticsLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineFormat();
    void stampWithoutClock();
    void capacityFloorsAtOne_data();
    void capacityFloorsAtOne();
    void keepsNewestLines();
    void errorsKeptApart();
    void sanitize_data();
    void sanitize();
    void sinkGetsCleanMessageOutsideTheLock();
    void clearKeepsSink();
    void threadsLoseNothing();
    void sharedLog();
};

void tst_DiagnosticsLog::lineFormat()
{
    // Lines read "yyyy-MM-dd HH:mm:ss [category] message", stamped as the clock's value in its own
    // zone. Errors add ERRO before the message and land in both lists.
    DiagnosticsLog log(10, 10, fixedTime);
    log.log(u"casca"_s, u"painel aberto (hover)"_s);
    log.error(u"diagnóstico"_s, u"falhou"_s);
    QCOMPARE(log.lines(),
        (QStringList {u"2024-03-05 07:08:09 [casca] painel aberto (hover)"_s,
            u"2024-03-05 07:08:09 [diagnóstico] ERRO falhou"_s}));
    QCOMPARE(log.errors(), QStringList {u"2024-03-05 07:08:09 [diagnóstico] ERRO falhou"_s});

    // The category is not cleaned.
    log.log(u"a\nb"_s, u""_s);
    QCOMPARE(log.lines().last(), u"2024-03-05 07:08:09 [a\nb] "_s);
}

void tst_DiagnosticsLog::stampWithoutClock()
{
    // With no clock the stamp is all zeros. A clock set later applies to the entries after it.
    DiagnosticsLog log(5, 5);
    log.log(u"app"_s, u"x"_s);
    QCOMPARE(log.lines(), QStringList {u"0000-00-00 00:00:00 [app] x"_s});
    log.setClock([] { return QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC); });
    log.log(u"app"_s, u"y"_s);
    QCOMPARE(log.lines().last(), u"1999-12-31 23:59:59 [app] y"_s);
}

void tst_DiagnosticsLog::capacityFloorsAtOne_data()
{
    QTest::addColumn<qsizetype>("capacity");
    QTest::newRow("zero") << qsizetype(0);
    QTest::newRow("negative") << qsizetype(-7);
}

void tst_DiagnosticsLog::capacityFloorsAtOne()
{
    QFETCH(qsizetype, capacity);
    // Capacities of zero or below act as 1, so only the newest entry survives in each list.
    DiagnosticsLog log(capacity, capacity, fixedTime);
    log.error(u"app"_s, u"um"_s);
    log.error(u"app"_s, u"dois"_s);
    QCOMPARE(log.lines(), QStringList {u"2024-03-05 07:08:09 [app] ERRO dois"_s});
    QCOMPARE(log.errors(), QStringList {u"2024-03-05 07:08:09 [app] ERRO dois"_s});
}

void tst_DiagnosticsLog::keepsNewestLines()
{
    // The shared capacities are 200 lines and 30 errors, as the counts in these tests show. A
    // 201st line drops the oldest.
    DiagnosticsLog log(OrviLog::lineCapacity, OrviLog::errorCapacity, fixedTime);
    for (int i = 1; i <= 201; ++i)
        log.log(u"app"_s, QString::number(i));
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 200);
    QCOMPARE(lines.first(), u"2024-03-05 07:08:09 [app] 2"_s);
    QCOMPARE(lines.last(), u"2024-03-05 07:08:09 [app] 201"_s);
}

void tst_DiagnosticsLog::errorsKeptApart()
{
    DiagnosticsLog log(OrviLog::lineCapacity, OrviLog::errorCapacity, fixedTime);
    // Errors are trimmed in their own list: after 31 errors it keeps the newest 30. The line list,
    // far from its cap, still holds the first error and all 32 entries.
    for (int i = 1; i <= 31; ++i)
        log.error(u"app"_s, QString::number(i));
    log.log(u"app"_s, u"ok"_s);
    const QStringList errors = log.errors();
    QCOMPARE(errors.size(), 30);
    QCOMPARE(errors.first(), u"2024-03-05 07:08:09 [app] ERRO 2"_s);
    QCOMPARE(errors.last(), u"2024-03-05 07:08:09 [app] ERRO 31"_s);
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 32);
    QCOMPARE(lines.first(), u"2024-03-05 07:08:09 [app] ERRO 1"_s);
}

void tst_DiagnosticsLog::sanitize_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("clean");
    // Messages are cut after 300 user-perceived characters, with an ellipsis appended. Each
    // line-break character becomes one space, so CR LF turns into two spaces.
    const QString a300(300, u'a');
    QTest::newRow("300 kept whole") << a300 << a300;
    QTest::newRow("301 cut") << a300 + u"b"_s << a300 + u"…"_s;
    QTest::newRow("line breaks") << u"a\nb\r\nc\rd"_s << u"a b  c d"_s;
    QString flags;
    for (int i = 0; i < 300; ++i)
        flags += u"🇧🇷"_s;
    QTest::newRow("300 flags kept whole") << flags << flags;
    QTest::newRow("301 flags cut after 300") << flags + u"🇵🇹"_s << flags + u"…"_s;
    QString accents;
    for (int i = 0; i < 301; ++i)
        accents += u"e\u0301"_s;
    // e plus a combining acute counts once, so the cut keeps 300 pairs, which is 600 UTF-16 units.
    QTest::newRow("combining marks counted as one") << accents << accents.left(600) + u"…"_s;
    // Breaks are flattened before counting. 299 letters plus a newline is 300 characters and stays
    // whole, with the break turned into a space.
    QTest::newRow("break counts after flattening") << a300.left(299) + u"\n"_s << a300.left(299) + u" "_s;
}

void tst_DiagnosticsLog::sanitize()
{
    QFETCH(QString, message);
    QFETCH(QString, clean);
    QCOMPARE(DiagnosticsLog::sanitize(message), clean);
    // log() stores the same cleaned text that sanitize returns.
    DiagnosticsLog log(2, 2, fixedTime);
    log.log(u"c"_s, message);
    QCOMPARE(log.lines(), QStringList {u"2024-03-05 07:08:09 [c] "_s + clean});
}

void tst_DiagnosticsLog::sinkGetsCleanMessageOutsideTheLock()
{
    DiagnosticsLog log(10, 10, fixedTime);
    log.log(u"app"_s, u"antes da ponte"_s);
    QList<SinkCall> calls;
    // The sink receives the category, the sanitized message and the error flag. It reads the log
    // and writes to it from inside the call. The category check lets the echo entry reach the sink
    // once without looping back.
    log.setSink([&](const QString &category, const QString &message, bool isError) {
        calls.append({category, message, isError});
        // A sink that reads and logs again must not deadlock.
        QVERIFY(!log.lines().isEmpty());
        if (category != u"eco"_s)
            log.log(u"eco"_s, message);
    });
    QVERIFY(log.sink());
    log.error(u"login"_s, u"sem\nchaveiro"_s);
    QCOMPARE(calls,
        (QList<SinkCall> {{u"login"_s, u"sem chaveiro"_s, true}, {u"eco"_s, u"sem chaveiro"_s, false}}));
    // Three lines: the entry before the sink was set, the error, and the echo written from inside
    // the sink.
    QCOMPARE(log.lines().size(), 3);
    QCOMPARE(log.lines().last(), u"2024-03-05 07:08:09 [eco] sem chaveiro"_s);
}

void tst_DiagnosticsLog::clearKeepsSink()
{
    DiagnosticsLog log(10, 10, fixedTime);
    int calls = 0;
    log.setSink([&](const QString &, const QString &, bool) { ++calls; });
    log.error(u"app"_s, u"x"_s);
    // clear() empties both lists but keeps the sink, so the next entry still reaches it. Setting
    // an empty function removes the sink.
    log.clear();
    QVERIFY(log.lines().isEmpty());
    QVERIFY(log.errors().isEmpty());
    log.log(u"app"_s, u"y"_s);
    QCOMPARE(calls, 2);
    log.setSink({});
    log.log(u"app"_s, u"z"_s);
    QCOMPARE(calls, 2);
}

void tst_DiagnosticsLog::threadsLoseNothing()
{
    constexpr int threads = 8;
    constexpr int perThread = 500;
    // Capacities match the total, so nothing is trimmed and every entry can be counted. Odd i logs
    // an error, so half the entries reach the error list. The sink runs once per call of either
    // kind, from several threads at once, hence the atomic counter.
    DiagnosticsLog log(threads * perThread, threads * perThread, fixedTime);
    std::atomic<int> sinkCalls = 0;
    log.setSink([&](const QString &, const QString &, bool) { ++sinkCalls; });
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&log, t] {
            for (int i = 0; i < perThread; ++i) {
                if (i % 2)
                    log.error(QString::number(t), QString::number(i));
                else
                    log.log(QString::number(t), QString::number(i));
            }
        });
    for (auto &w : workers)
        w.join();
    QCOMPARE(log.lines().size(), threads * perThread);
    QCOMPARE(log.errors().size(), threads * perThread / 2);
    QCOMPARE(sinkCalls.load(), threads * perThread);
}

void tst_DiagnosticsLog::sharedLog()
{
    // OrviLog::shared returns the same instance on each call, and 250 errors show it uses the 200
    // and 30 caps. It lives for the whole process, so the test clears it at the end.
    DiagnosticsLog &shared = OrviLog::shared();
    QCOMPARE(&shared, &OrviLog::shared());
    shared.setClock(fixedTime);
    for (int i = 0; i < 250; ++i)
        shared.error(u"app"_s, QString::number(i));
    QCOMPARE(shared.lines().size(), 200);
    QCOMPARE(shared.errors().size(), 30);
    shared.clear();
}

QTEST_GUILESS_MAIN(tst_DiagnosticsLog)
#include "tst_DiagnosticsLog.moc"
