/*
 * Tests the meetings controller alone, feeding it meeting samples the way the agenda does after
 * each reload. The sim scheduler records every listing, scheduled and removed alert and keeps the
 * pending set, while its answers travel through the sim main queue, so a test can hold them back
 * to check stale answers. Advancing the queue drives the 15-second tick that moves the
 * next-meeting texts; logTail and the shared log show the scheduling summary and the errors.
 */
#include "app/Agenda/MeetingAlertsController.hpp"
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotificationScheduler.hpp"
#include "platform/sim/SimNotifications.hpp"

#include <QTest>
#include <QTimeZone>
#include <QUrl>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Builds an accepted meeting lasting 30 minutes, with the two flags false and a link whose
// provider is always Google Meet, taken from notes, whatever the URL.
MeetingSample meeting(const QString &id, const QString &title, qint64 startIn, const QString &url)
{
    return {id, title, kStart.addSecs(startIn), kStart.addSecs(startIn + 1800), false, false,
        MeetingAttendance::accepted, MeetingLink {MeetingProvider::googleMeet, url, u"notes"_s}};
}

// Declaration order makes every service exist before the controller takes it by reference.
struct Fixture {
    SimClock clock {kStart};
    SimMainQueue queue {clock};
    SimNotifications notifications;
    NotificationRouter router {notifications, queue};
    SimNotificationScheduler scheduler {queue};
    MemoryDataStore store;
    ToolsSettingsModel tools {store};
    MeetingAlertsController controller {{tools, router, scheduler, queue, clock}};
    QList<std::optional<QString>> menuTexts;
    QList<QUrl> opened;

    // Passing false turns meeting alerts off; the other settings match the first diagnostic text:
    // shown in the menu bar, 4-hour window, alerts 5 minutes before.
    explicit Fixture(bool alerts = true)
    {
        OrviLog::shared().clear();
        notifications.status = NotificationAuthorization::authorized;
        tools.setMeetings(MeetingBarSettings(true, 4, 18, alerts, 5));
        // Every menu-bar text change is recorded, including std::nullopt when the text is cleared.
        controller.onMenuTextChanged = [this](const std::optional<QString> &t) { menuTexts.append(t); };
        router.openUrl = [this](const QUrl &url) { opened.append(url); };
    }

    void start()
    {
        controller.setActive(true);
        queue.runPending();
    }

    // What the agenda does after each reload.
    void feed(const QList<MeetingSample> &samples, bool settle = true)
    {
        // Samples, then a tick to refresh the texts, then a non-forced reschedule. With settle
        // false the scheduler's answers stay on the queue, to be delivered after a stop or a newer
        // plan.
        controller.setSamples(samples);
        controller.tick();
        controller.rescheduleAlerts(false);
        if (settle)
            queue.runPending();
    }

    // Identifiers of the alerts the scheduler currently holds.
    QStringList pending() const { return scheduler.pending.keys(); }
    // Titles of every alert ever scheduled, including ones replaced later.
    QStringList scheduledTitles() const
    {
        QStringList titles;
        for (const ScheduledNotification &n : scheduler.scheduled)
            titles.append(n.request.title);
        return titles;
    }
};

// Keeps the last count log lines and drops each line's first two space-separated fields, leaving
// text such as "[notificacoes] alertas de reunião: +2 -0 (total 2)".
QStringList logTail(qsizetype count)
{
    QStringList tails;
    for (const QString &line :
        OrviLog::shared().lines().mid(std::max<qsizetype>(0, OrviLog::shared().lines().size() - count)))
        tails.append(line.section(u' ', 2));
    return tails;
}

} // namespace

class tst_MeetingAlertsController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startingTwiceRunsOneTimerAndOneCheck();
    void textsOfTheNextMeeting_data();
    void textsOfTheNextMeeting();
    void sentenceMovesWithTheTick();
    void schedulesEachMeetingWithItsJoinAction();
    void unchangedPlanSendsNothing();
    void changedTitleReplacesTheAlert();
    void stoppingClearsOnlyMeetingNotifications();
    void answerAfterStopIsDropped();
    void answerOfAnOlderPlanIsDropped();
    void refusedAlertIsNotCountedAndIsRetried();
    void alertsOffOrNotAllowedClearOnce_data();
    void alertsOffOrNotAllowedClearOnce();
    void withoutANotificationServerNothingIsTouched();
    void diagnosticText();
    void bannerJoinOpensOnlyAValidatedLink_data();
    void bannerJoinOpensOnlyAValidatedLink();
};

// Two starts leave one pending tick and lead to one authorization check and one forced listing.
void tst_MeetingAlertsController::startingTwiceRunsOneTimerAndOneCheck()
{
    Fixture f;
    f.controller.setActive(true);
    f.controller.setActive(true);
    f.queue.runPending();
    QCOMPARE(f.queue.pendingCount(), 1); // the 15-second tick
    QCOMPARE(f.controller.authorizationText(), u"autorizado"_s);
    QCOMPARE(f.scheduler.listings, 1); // the forced rescheduling after the one check
}

void tst_MeetingAlertsController::textsOfTheNextMeeting_data()
{
    QTest::addColumn<bool>("showInMenuBar");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<std::optional<QString>>("menuText");
    QTest::newRow("short title") << true << u"Daily"_s << u"Daily · em 5 min"_s
                                 << std::make_optional(u"Daily · 5 min"_s);
    // The sentence keeps more of a long title than the menu text; each ends the cut with "…".
    QTest::newRow("long title cut to 28 and to 18")
        << true << u"Planejamento trimestral da equipe de produto"_s
        << u"Planejamento trimestral da… · em 5 min"_s << std::make_optional(u"Planejamento trim… · 5 min"_s);
    QTest::newRow("menu text off") << false << u"Daily"_s << u"Daily · em 5 min"_s
                                   << std::optional<QString>();
}

void tst_MeetingAlertsController::textsOfTheNextMeeting()
{
    QFETCH(bool, showInMenuBar);
    QFETCH(QString, title);
    QFETCH(QString, sentence);
    QFETCH(std::optional<QString>, menuText);
    Fixture f;
    f.tools.setMeetings(MeetingBarSettings(showInMenuBar, 4, 18, true, 5));
    f.start();
    f.feed({meeting(u"a"_s, title, 300, u"https://meet.google.com/abc-defg-hij"_s)});
    QVERIFY(f.controller.hasNextMeeting());
    QCOMPARE(f.controller.nextMeeting()->id, u"a"_s);
    QCOMPARE(f.controller.nextSentence(), sentence);
    // The menu text is announced once when the menu bar shows it, and not at all when it does not.
    QCOMPARE(f.menuTexts, menuText ? QList {menuText} : QList<std::optional<QString>> {});
}

// Minutes until the start round up: 330 s reads 6 min and so does 315 s after one tick, while 300
// s reads 5. After 900 s in all the meeting began 570 s ago, read as 9 min; at 600 s past its
// start it is dropped and the menu text is cleared.
void tst_MeetingAlertsController::sentenceMovesWithTheTick()
{
    Fixture f;
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 330, u"https://meet.google.com/abc-defg-hij"_s)});
    QCOMPARE(f.controller.nextSentence(), u"Daily · em 6 min"_s);
    f.queue.advance(15);
    QCOMPARE(f.controller.nextSentence(), u"Daily · em 6 min"_s);
    f.queue.advance(15);
    QCOMPARE(f.controller.nextSentence(), u"Daily · em 5 min"_s);
    f.queue.advance(870);
    QCOMPARE(f.controller.nextSentence(), u"Daily · começou há 9 min"_s);
    f.queue.advance(30); // ten minutes after its start it is passed over
    QVERIFY(!f.controller.hasNextMeeting());
    QCOMPARE(f.controller.nextSentence(), QString());
    QCOMPARE(f.menuTexts.last(), std::nullopt);
}

// Alerts fire 5 minutes before each start, 3600 − 300 = 3300 s and 7200 − 300 = 6900 s, and are
// scheduled in start order although b was fed first. Each carries the provider name as body, a
// join action and the URL in userInfo.
void tst_MeetingAlertsController::schedulesEachMeetingWithItsJoinAction()
{
    Fixture f;
    f.start();
    f.feed({meeting(u"b"_s, u"Revisão"_s, 7200, u"https://zoom.us/j/1"_s),
        meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)});
    QCOMPARE(f.scheduler.scheduled.size(), 2);
    const ScheduledNotification &first = f.scheduler.scheduled[0];
    QVERIFY(first.identifier.startsWith(u"orvi.meeting."_s));
    QCOMPARE(first.fireDate, kStart.addSecs(3300));
    QCOMPARE(first.request.title, u"Daily começa em 5 min"_s);
    QCOMPARE(first.request.body, u"Google Meet"_s);
    QCOMPARE(first.request.category, u"orvi.meeting.category"_s);
    QCOMPARE(first.request.actions, (QList<NotificationAction> {{u"orvi.meeting.join"_s, u"Entrar"_s}}));
    QVERIFY(first.request.clickable);
    QCOMPARE(first.request.userInfo, (QVariantMap {{u"url"_s, u"https://meet.google.com/abc-defg-hij"_s}}));
    QCOMPARE(f.scheduler.scheduled[1].fireDate, kStart.addSecs(6900));
    QCOMPARE(f.controller.scheduledCount(), 2);
    QCOMPARE(logTail(1), QStringList {u"[notificacoes] alertas de reunião: +2 -0 (total 2)"_s});
}

// Feeding the same plan again must not list or schedule anything.
void tst_MeetingAlertsController::unchangedPlanSendsNothing()
{
    Fixture f;
    f.start();
    const QList samples {meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)};
    f.feed(samples);
    const int listings = f.scheduler.listings;
    f.feed(samples);
    QCOMPARE(f.scheduler.listings, listings);
    QCOMPARE(f.scheduler.scheduled.size(), 1);
}

// A changed title gives a different alert: the old identifier is removed and the new one
// scheduled, logged as one added and one removed.
void tst_MeetingAlertsController::changedTitleReplacesTheAlert()
{
    Fixture f;
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)});
    const QString before = f.pending().value(0);
    f.feed({meeting(u"a"_s, u"Daily (sala nova)"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)});
    QCOMPARE(f.scheduler.removed, QStringList {before});
    QCOMPARE(f.scheduledTitles(),
        (QStringList {u"Daily começa em 5 min"_s, u"Daily (sala nova) começa em 5 min"_s}));
    QCOMPARE(f.pending().size(), 1);
    QCOMPARE(logTail(1), QStringList {u"[notificacoes] alertas de reunião: +1 -1 (total 1)"_s});
}

// A pomodoro alert is already pending and must survive the stop; only meeting alerts are cleared,
// along with the texts, the count and the tick.
void tst_MeetingAlertsController::stoppingClearsOnlyMeetingNotifications()
{
    Fixture f;
    f.scheduler.pending.insert(u"orvi.pomodoro.fim"_s, {u"orvi.pomodoro.fim"_s, kStart.addSecs(600), {}});
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 600, u"https://meet.google.com/abc-defg-hij"_s)});
    QCOMPARE(f.pending().size(), 2);
    QCOMPARE(f.menuTexts.last(), std::make_optional(u"Daily · 10 min"_s));
    f.controller.setActive(false);
    f.queue.runPending();
    QCOMPARE(f.pending(), QStringList {u"orvi.pomodoro.fim"_s});
    QVERIFY(!f.controller.hasNextMeeting());
    QCOMPARE(f.controller.nextSentence(), QString());
    QCOMPARE(f.controller.scheduledCount(), 0);
    QCOMPARE(f.menuTexts.last(), std::nullopt);
    QCOMPARE(f.queue.pendingCount(), 0); // no tick left
}

// The listing answer arrives after the stop and must not schedule the alert it was asked for.
void tst_MeetingAlertsController::answerAfterStopIsDropped()
{
    Fixture f;
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)}, false);
    f.controller.setActive(false); // the pending listing of that plan is still on its way
    f.queue.runPending();
    QCOMPARE(f.scheduler.scheduled.size(), 0);
    QCOMPARE(f.pending(), QStringList());
    QCOMPARE(f.controller.scheduledCount(), 0);
}

// Two plans are sent before either answer arrives; only the newer one, firing at 5400 − 300 = 5100
// s, is scheduled.
void tst_MeetingAlertsController::answerOfAnOlderPlanIsDropped()
{
    Fixture f;
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)}, false);
    f.feed({meeting(u"a"_s, u"Daily"_s, 5400, u"https://meet.google.com/abc-defg-hij"_s)}, false);
    f.queue.runPending();
    QCOMPARE(f.scheduler.scheduled.size(), 1);
    QCOMPARE(f.scheduler.scheduled[0].fireDate, kStart.addSecs(5100));
    QCOMPARE(f.pending().size(), 1);
    QCOMPARE(f.controller.scheduledCount(), 1);
}

// A refused alert is logged as an error and left out of the count, so the same plan on the next
// reload is tried again and scheduled once.
void tst_MeetingAlertsController::refusedAlertIsNotCountedAndIsRetried()
{
    Fixture f;
    f.start();
    const QList samples {meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)};
    f.scheduler.refusal = u"serviço de notificações indisponível"_s;
    f.feed(samples);
    QCOMPARE(f.controller.scheduledCount(), 0);
    QCOMPARE(f.pending(), QStringList());
    QVERIFY(OrviLog::shared().errors().last().endsWith(
        u"[notificacoes] ERRO não consegui agendar alerta: serviço de notificações indisponível"_s));

    f.scheduler.refusal.reset();
    f.feed(samples); // the same plan on the next reload
    QCOMPARE(f.scheduler.scheduled.size(), 1);
    QCOMPARE(f.pending().size(), 1);
    QCOMPARE(f.controller.scheduledCount(), 1);
    f.feed(samples);
    QCOMPARE(f.scheduler.scheduled.size(), 1); // and only once
}

void tst_MeetingAlertsController::alertsOffOrNotAllowedClearOnce_data()
{
    QTest::addColumn<bool>("alertsOff");
    QTest::addColumn<NotificationAuthorization>("status");
    QTest::newRow("alerts turned off") << true << NotificationAuthorization::authorized;
    QTest::newRow("permission denied") << false << NotificationAuthorization::denied;
}

// Whether alerts are switched off or notification permission is lost, the next feed clears the
// pending alert, and a further identical feed makes no listing at all.
void tst_MeetingAlertsController::alertsOffOrNotAllowedClearOnce()
{
    QFETCH(bool, alertsOff);
    QFETCH(NotificationAuthorization, status);
    Fixture f;
    f.start();
    const QList samples {meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)};
    f.feed(samples);
    QCOMPARE(f.pending().size(), 1);
    if (alertsOff)
        f.tools.setMeetings(MeetingBarSettings(true, 4, 18, false, 5));
    f.notifications.status = status;
    f.controller.refreshAuthorization();
    f.queue.runPending();
    f.feed(samples);
    QCOMPARE(f.pending(), QStringList());
    QCOMPARE(f.controller.scheduledCount(), 0);
    const int listings = f.scheduler.listings;
    f.feed(samples);
    QCOMPARE(f.scheduler.listings, listings);
}

// With no notification server the scheduler is never listed or used, while the next meeting is
// still tracked for the banner.
void tst_MeetingAlertsController::withoutANotificationServerNothingIsTouched()
{
    Fixture f;
    f.notifications.available = false;
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)});
    QCOMPARE(
        f.controller.authorizationText(), u"indisponível (nenhum servidor de notificações no desktop)"_s);
    QCOMPARE(f.scheduler.listings, 0);
    QVERIFY(f.scheduler.scheduled.isEmpty());
    QVERIFY(f.controller.hasNextMeeting());
}

// Starts with alerts off; then new settings (not in the menu bar, 8-hour window, alerts 10 minutes
// before) and one fed meeting show up in the text, with one alert counted as scheduled.
void tst_MeetingAlertsController::diagnosticText()
{
    Fixture f(false);
    f.start();
    QCOMPARE(f.controller.diagnosticText(),
        u"reunião na barra: sim; janela 4 h; próxima reunião com link: não; alertas desligados; "
        u"notificações: "
        "autorizado"_s);
    f.tools.setMeetings(MeetingBarSettings(false, 8, 18, true, 10));
    f.feed({meeting(u"a"_s, u"Daily"_s, 3600, u"https://meet.google.com/abc-defg-hij"_s)});
    QCOMPARE(f.controller.diagnosticText(),
        u"reunião na barra: não; janela 8 h; próxima reunião com link: sim; alertas ligados (10 min antes; 1 "
        "agendados); notificações: autorizado"_s);
}

// An accepted link is opened with its scheme and host lowercased; a host that only begins with
// meet.google.com and a plain http link open nothing.
void tst_MeetingAlertsController::bannerJoinOpensOnlyAValidatedLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("meet, written out again")
        << u"HTTPS://Meet.Google.com/abc-defg-hij"_s << QByteArray("https://meet.google.com/abc-defg-hij");
    QTest::newRow("look-alike host") << u"https://meet.google.com.evil.example/abc-defg-hij"_s
                                     << QByteArray();
    QTest::newRow("plain http") << u"http://meet.google.com/abc-defg-hij"_s << QByteArray();
}

// The banner reports a link even when it will be refused; joinNextMeeting opens through the router
// only the accepted one.
void tst_MeetingAlertsController::bannerJoinOpensOnlyAValidatedLink()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, opened);
    Fixture f;
    f.start();
    f.feed({meeting(u"a"_s, u"Daily"_s, 300, link)});
    QVERIFY(f.controller.nextMeetingHasLink());
    f.controller.joinNextMeeting();
    QCOMPARE(f.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(f.opened[0].toEncoded(), opened);
}

QTEST_GUILESS_MAIN(tst_MeetingAlertsController)
#include "tst_MeetingAlertsController.moc"
