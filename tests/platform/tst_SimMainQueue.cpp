/*
 * Drives SimMainQueue against a SimClock to pin down how simulated time decides what runs and
 * when. after(delay, work) schedules work that many seconds ahead, and post queues work for a
 * later turn. advance moves the clock and runs whatever falls due, while runPending runs only what
 * is due now. Work runs by due time, and ties run in the order they were scheduled. Copies of a
 * WorkItem share one cancellation, and work scheduled from inside running work is timed from the
 * clock at that moment.
 */
#include "platform/sim/SimMainQueue.hpp"

#include <QTest>

using namespace orvi;

class tst_SimMainQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsByDueTimeThenByScheduling();
    void postedWorkWaitsForATurn();
    void cancelledStepNeverRuns();
    void workScheduledByWorkRunsWhenDue();
    void badDelaysCountAsNow_data();
    void badDelaysCountAsNow();
};

void tst_SimMainQueue::runsByDueTimeThenByScheduling()
{
    SimClock clock;
    SimMainQueue queue(clock);
    QStringList ran;
    queue.after(0.4, [&] { ran << QStringLiteral("close"); });
    queue.after(0.03, [&] { ran << QStringLiteral("open"); });
    queue.after(0.03, [&] { ran << QStringLiteral("open-2"); });
    // Posted last yet run first at advance, since it is due at once, ahead of both 0.03 s steps.
    queue.post([&] { ran << QStringLiteral("now"); });

    // At 0.1 s both 0.03 s steps are due, and they run in the order they were scheduled; the 0.4 s
    // step is not yet due.
    queue.advance(0.1);
    QCOMPARE(ran, QStringList({QStringLiteral("now"), QStringLiteral("open"), QStringLiteral("open-2")}));
    // 0.1 + 0.29 = 0.39 s, still short of the 0.4 s step, so nothing new runs; the next 0.01 s
    // reaches 0.4 s.
    queue.advance(0.29);
    QCOMPARE(ran.size(), 3);
    queue.advance(0.01);
    QCOMPARE(ran.last(), QStringLiteral("close"));
}

void tst_SimMainQueue::postedWorkWaitsForATurn()
{
    SimClock clock;
    SimMainQueue queue(clock);
    bool ran = false;
    queue.post([&] { ran = true; });
    // Posted work never runs inside post; it waits for the queue to be run.
    QVERIFY(!ran);
    queue.runPending();
    QVERIFY(ran);
}

void tst_SimMainQueue::cancelledStepNeverRuns()
{
    SimClock clock;
    SimMainQueue queue(clock);
    int runs = 0;
    WorkItem item = queue.after(0.25, [&] { ++runs; });
    // The copy refers to the same step, so cancelling it marks item cancelled and drops the step
    // from pendingCount.
    WorkItem copy = item;
    QCOMPARE(queue.pendingCount(), 1);
    copy.cancel();
    QVERIFY(item.isCancelled());
    QCOMPARE(queue.pendingCount(), 0);
    queue.advance(10);
    QCOMPARE(runs, 0);
}

void tst_SimMainQueue::workScheduledByWorkRunsWhenDue()
{
    SimClock clock;
    SimMainQueue queue(clock);
    QList<double> times;
    const double start = clock.uptime();
    queue.after(0.3, [&] {
        times << clock.uptime() - start;
        // Scheduled at 0.3 s from within the first step, so it is due at 0.6 s, and the same
        // advance(1.0) call still reaches it.
        queue.after(0.3, [&] { times << clock.uptime() - start; });
    });
    queue.advance(1.0);
    QCOMPARE(times.size(), 2);
    // The first time is compared exactly; the second uses qFuzzyCompare because 0.3 + 0.3 need not
    // equal 0.6 exactly as a double.
    QCOMPARE(times[0], 0.3);
    QVERIFY(qFuzzyCompare(times[1], 0.6));
    // advance ends at the full 1.0 s even though the last work was due at 0.6 s.
    QVERIFY(qFuzzyCompare(clock.uptime() - start, 1.0));
}

void tst_SimMainQueue::badDelaysCountAsNow_data()
{
    QTest::addColumn<double>("delay");
    // A negative, NaN or infinite delay counts as zero, so even an infinite delay runs rather than
    // never running.
    QTest::newRow("negative") << -5.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void tst_SimMainQueue::badDelaysCountAsNow()
{
    QFETCH(double, delay);
    SimClock clock;
    SimMainQueue queue(clock);
    bool ran = false;
    queue.after(delay, [&] { ran = true; });
    // runPending runs the work without moving the clock, which shows the bad delay made the work
    // due at once.
    queue.runPending();
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(tst_SimMainQueue)
#include "tst_SimMainQueue.moc"
