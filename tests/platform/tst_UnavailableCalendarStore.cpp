/*
 * Checks UnavailableCalendarStore on a simulated clock and main queue. It reports restricted
 * authorization and answers a full-access request with false, but only once the queue runs its
 * pending work. It returns no events for a two-day range and gives a calendar in the system time
 * zone.
 */
#include "platform/linux/UnavailableCalendarStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QTest>

using namespace orvi;

class tst_UnavailableCalendarStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accessIsRestrictedAndNothingIsRead();
};

void tst_UnavailableCalendarStore::accessIsRestrictedAndNothingIsRead()
{
    SimClock clock;
    SimMainQueue queue(clock);
    UnavailableCalendarStore store(queue);
    QCOMPARE(store.authorizationStatus(), CalendarAuthorization::restricted);
    // Stays empty until the callback runs, so the test can tell "not answered yet" apart from an
    // answer of false.
    std::optional<std::expected<bool, QString>> answer;
    store.requestFullAccess([&](std::expected<bool, QString> a) { answer = a; });
    QVERIFY(!answer); // answered on a later turn
    // Runs the queued reply; without this turn the callback never fires and answer stays empty.
    queue.runPending();
    QCOMPARE(answer, std::make_optional(std::expected<bool, QString>(false)));
    QCOMPARE(store.events(clock.now(), clock.now().addDays(2)), QList<CalendarEvent>());
    QCOMPARE(store.calendar().timeZone, QTimeZone::systemTimeZone());
}

QTEST_GUILESS_MAIN(tst_UnavailableCalendarStore)
#include "tst_UnavailableCalendarStore.moc"
