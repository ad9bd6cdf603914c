/*
 * Drives TimedNotificationScheduler against a simulated clock, main queue and notification server,
 * so timers and replies run only when a test advances time or drains the queue. Fixture wires the
 * three simulations into one scheduler and records each onFired report. It also wraps the
 * scheduler's callback-style calls, schedule and pendingIdentifiers, so they return a value after
 * one queue run. Each test then moves simulated time and compares the posted notifications, the
 * fired reports and the pending list.
 */
#include "platform/linux/TimedNotificationScheduler.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotifications.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// One onFired report: the identifier, plus the error text when posting failed. Defaulted equality
// lets QCOMPARE compare whole lists of reports.
struct Fired {
    QString identifier;
    std::optional<QString> error;
    friend bool operator==(const Fired &, const Fired &) = default;
};

struct Fixture {
    SimClock clock;
    SimMainQueue queue {clock};
    SimNotifications notifications;
    TimedNotificationScheduler scheduler {notifications, queue, clock};
    QList<Fired> fired;

    Fixture()
    {
        // Reports are kept in arrival order and tests compare the whole list, so an extra or
        // duplicated report fails them.
        scheduler.onFired = [this](const QString &id, std::optional<QString> e) { fired.append({id, e}); };
    }

    // Builds a notification due the given seconds after the simulated now; the qint64 cast drops
    // any fraction, and a negative value gives a moment already past. Every request carries the
    // same category and one action, so tests can check the action reaches the posted notification.
    ScheduledNotification at(const QString &id, double seconds, const QString &title) const
    {
        NotificationRequest request;
        request.title = title;
        request.category = u"orvi.meeting.category"_s;
        request.actions = {{u"orvi.meeting.join"_s, u"Entrar"_s}};
        return {id, clock.now().addSecs(qint64(seconds)), request};
    }

    std::optional<QString> scheduleAndWait(const ScheduledNotification &notification)
    {
        // The outer optional records whether the callback ran at all; the inner one is its error,
        // nullopt meaning success, so success and no answer stay distinct.
        std::optional<std::optional<QString>> answer;
        scheduler.schedule(notification, [&](std::optional<QString> e) { answer = e; });
        // The answer must arrive through the queue, not from inside schedule; an immediate answer
        // becomes an error string so a comparison against nullopt fails.
        if (answer)
            return u"answered too early"_s;
        queue.runPending();
        // nullopt only when the callback ran with no error; a callback that never ran yields the
        // "no answer" string.
        return answer.value_or(u"no answer"_s);
    }

    QStringList pending()
    {
        // Starts with a sentinel so a callback that never runs shows up as a mismatch rather than
        // as an empty pending list.
        QStringList ids {u"no answer"_s};
        scheduler.pendingIdentifiers([&](const QStringList &p) { ids = p; });
        queue.runPending();
        return ids;
    }

    QStringList postedTitles() const
    {
        QStringList titles;
        for (const NotificationRequest &r : notifications.posted)
            titles.append(r.title);
        return titles;
    }
};

} // namespace

class tst_TimedNotificationScheduler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firesEachAtItsMomentWithItsActions();
    void refusals_data();
    void refusals();
    void rescheduleReplacesAndRemoveCancels();
    void wallClockJumpFiresWithinAMinute();
    void serverRefusalIsReportedPerNotification();
    void pastMomentFiresAtOnce();
};

void tst_TimedNotificationScheduler::firesEachAtItsMomentWithItsActions()
{
    Fixture f;
    QCOMPARE(f.scheduleAndWait(f.at(u"b"_s, 120, u"B"_s)), std::nullopt);
    QCOMPARE(f.scheduleAndWait(f.at(u"a"_s, 90, u"A"_s)), std::nullopt);
    // b was scheduled first, yet the pending list is expected as {a, b}.
    QCOMPARE(f.pending(), (QStringList {u"a"_s, u"b"_s}));

    // At 89 s nothing is due; the next single second reaches a's 90 s moment exactly.
    f.queue.advance(89);
    QVERIFY(f.notifications.posted.isEmpty());
    f.queue.advance(1);
    QCOMPARE(f.postedTitles(), QStringList {u"A"_s});
    QCOMPARE(f.notifications.posted[0].actions,
        (QList<NotificationAction> {{u"orvi.meeting.join"_s, u"Entrar"_s}}));
    QCOMPARE(f.fired, (QList<Fired> {{u"a"_s, std::nullopt}}));
    QCOMPARE(f.pending(), QStringList {u"b"_s});

    // 90 + 30 = 120 s is b's moment; the extra hour afterwards shows that neither fires twice.
    f.queue.advance(30);
    QCOMPARE(f.postedTitles(), (QStringList {u"A"_s, u"B"_s}));
    QCOMPARE(f.fired, (QList<Fired> {{u"a"_s, std::nullopt}, {u"b"_s, std::nullopt}}));
    QCOMPARE(f.pending(), QStringList());
    f.queue.advance(3600);
    QCOMPARE(f.notifications.posted.size(), 2);
}

void tst_TimedNotificationScheduler::refusals_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("validDate");
    QTest::addColumn<bool>("serverRuns");
    QTest::addColumn<QString>("error");
    QTest::newRow("no server") << u"a"_s << true << false << u"serviço de notificações indisponível"_s;
    QTest::newRow("no identifier") << QString() << true << true << u"pedido inválido"_s;
    QTest::newRow("no moment") << u"a"_s << false << true << u"pedido inválido"_s;
}

void tst_TimedNotificationScheduler::refusals()
{
    QFETCH(QString, identifier);
    QFETCH(bool, validDate);
    QFETCH(bool, serverRuns);
    QFETCH(QString, error);
    Fixture f;
    // available = false simulates a notification server that is not running.
    f.notifications.available = serverRuns;
    ScheduledNotification notification = f.at(identifier, 60, u"A"_s);
    // A null QDateTime stands for a request with no moment.
    if (!validDate)
        notification.fireDate = QDateTime();
    // Each refusal comes back through the callback with its message. Nothing is left pending,
    // posted or fired, even after the 60 s moment has passed.
    QCOMPARE(f.scheduleAndWait(notification), std::make_optional(error));
    QCOMPARE(f.pending(), QStringList());
    f.queue.advance(120);
    QVERIFY(f.notifications.posted.isEmpty());
    QVERIFY(f.fired.isEmpty());
}

void tst_TimedNotificationScheduler::rescheduleReplacesAndRemoveCancels()
{
    Fixture f;
    QCOMPARE(f.scheduleAndWait(f.at(u"x"_s, 60, u"antes"_s)), std::nullopt);
    // Same identifier x again: the 120 s request replaces the 60 s one, so only the later title
    // may ever post.
    QCOMPARE(f.scheduleAndWait(f.at(u"x"_s, 120, u"depois"_s)), std::nullopt);
    QCOMPARE(f.scheduleAndWait(f.at(u"y"_s, 90, u"removida"_s)), std::nullopt);
    // The unknown identifier in the same call is expected to be ignored while y is cancelled.
    f.scheduler.remove({u"y"_s, u"desconhecida"_s});
    QCOMPARE(f.pending(), QStringList {u"x"_s});
    // At 119 s the replaced 60 s moment has passed without a post; at 120 s the replacement posts.
    f.queue.advance(119);
    QVERIFY(f.notifications.posted.isEmpty());
    f.queue.advance(1);
    QCOMPARE(f.postedTitles(), QStringList {u"depois"_s});
}

void tst_TimedNotificationScheduler::wallClockJumpFiresWithinAMinute()
{
    // A suspended machine: the wall clock moves three hours while the monotonic time barely moves.
    Fixture f;
    QCOMPARE(f.scheduleAndWait(f.at(u"a"_s, 3 * 3600, u"A"_s)), std::nullopt);
    // Only the wall clock jumps; queue time then moves on its own, so the scheduler must notice
    // the jump itself, expected within 60 queue seconds: nothing at 59, the post at 60.
    f.clock.setNow(f.clock.now().addSecs(3 * 3600));
    f.queue.advance(59);
    QVERIFY(f.notifications.posted.isEmpty());
    f.queue.advance(1);
    QCOMPARE(f.postedTitles(), QStringList {u"A"_s});
}

void tst_TimedNotificationScheduler::serverRefusalIsReportedPerNotification()
{
    Fixture f;
    QCOMPARE(f.scheduleAndWait(f.at(u"a"_s, 10, u"A"_s)), std::nullopt);
    // Posting now fails with this D-Bus error name. The scheduler is expected to report it with
    // the identifier through onFired and drop the entry from pending.
    f.notifications.postError = u"org.freedesktop.DBus.Error.ServiceUnknown"_s;
    f.queue.advance(10);
    QCOMPARE(f.fired, (QList<Fired> {{u"a"_s, u"org.freedesktop.DBus.Error.ServiceUnknown"_s}}));
    QCOMPARE(f.pending(), QStringList());
}

void tst_TimedNotificationScheduler::pastMomentFiresAtOnce()
{
    Fixture f;
    // A moment 30 s in the past posts during the same queue run that answers schedule, without any
    // time advanced.
    QCOMPARE(f.scheduleAndWait(f.at(u"a"_s, -30, u"A"_s)), std::nullopt);
    QCOMPARE(f.postedTitles(), QStringList {u"A"_s});
}

QTEST_GUILESS_MAIN(tst_TimedNotificationScheduler)
#include "tst_TimedNotificationScheduler.moc"
