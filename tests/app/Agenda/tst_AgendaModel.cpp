/*
 * Tests the agenda module over a sim calendar, clock, main queue, notifications and permissions.
 * The fixture wires these services into the module, and start() switches it on and then drains the
 * sim main queue so the state has settled. Each test scripts the calendar's authorization and
 * stored events, then reads the resulting state, the rows of the events list, the meeting samples
 * handed to the meetings controller and the lines the module logs under "[agenda]".
 */
#include "app/Agenda/AgendaModule.hpp"
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimCalendarStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotificationScheduler.hpp"
#include "platform/sim/SimNotifications.hpp"
#include "platform/sim/SimPermissions.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

using State = AgendaModel::State;

namespace {

// The calendar's local zone is set to São Paulo, so on this date an event 300 s after this instant
// appears as 06:05 in the rows.
const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Each event lasts 30 minutes and is titled "Evento " plus its id; the notes are where the module
// looks for a meeting link.
CalendarEvent calendarEvent(const QString &id, qint64 startIn, std::optional<QString> notes = std::nullopt)
{
    CalendarEvent e;
    e.identifier = id;
    e.title = u"Evento "_s + id;
    e.start = kStart.addSecs(startIn);
    e.end = e.start.addSecs(1800);
    e.notes = notes;
    return e;
}

// Members are initialised in declaration order, so each service exists before the members that
// take it by reference, and the module is built before its model and the tester that watches it.
struct Fixture {
    SimClock clock {kStart};
    SimMainQueue queue {clock};
    SimNotifications notifications;
    NotificationRouter router {notifications, queue};
    SimNotificationScheduler scheduler {queue};
    MemoryDataStore store;
    ToolsSettingsModel tools {store};
    SimCalendarStore calendar {queue};
    SimPermissions permissions;
    QList<QUrl> opened;
    int activations = 0;
    // The first callback collects every URL the module opens; the second counts calls, which
    // happen once when the module asks the calendar for access.
    AgendaModule module {{{tools, router, scheduler, queue, clock}, calendar, permissions,
        [this](const QUrl &url) { opened.append(url); }, [this] { ++activations; }}};
    AgendaModel &model = module.model();
    // Checks the events list model's indexes and change signals for consistency throughout each
    // test and fails the test through QtTest.
    QAbstractItemModelTester tester {
        model.eventsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    // Clearing the shared log first means agendaLog() sees only this test's lines.
    explicit Fixture(CalendarAuthorization status = CalendarAuthorization::fullAccess)
    {
        OrviLog::shared().clear();
        notifications.status = NotificationAuthorization::authorized;
        calendar.status = status;
        calendar.localCalendar = {QTimeZone("America/Sao_Paulo")};
    }

    // setActive can leave work on the sim main queue, such as the access answer; runPending
    // delivers it so the state is final.
    void start()
    {
        module.setActive(true);
        queue.runPending();
    }

    // Renders each row as "title | time line", adding " | link" when the row has a link, for
    // example "Evento a | 06:05 · em 5 min | link".
    QStringList rows() const
    {
        QStringList rows;
        // eventsModel() is reached through a non-const reference to the model because rows()
        // itself is const.
        const auto *list = const_cast<AgendaModel &>(model).eventsModel();
        for (int r = 0; r < list->rowCount(); ++r) {
            const QModelIndex i = list->index(r);
            rows.append(i.data(UpcomingEventsListModel::TitleRole).toString() + u" | "_s
                + i.data(UpcomingEventsListModel::TimeLineRole).toString()
                + (i.data(UpcomingEventsListModel::HasLinkRole).toBool() ? u" | link"_s : QString()));
        }
        return rows;
    }
};

// Keeps only "[agenda]" lines and everything after "[agenda] ", so a line ending in "[agenda]
// autorização: ready" becomes "autorização: ready".
QStringList agendaLog()
{
    QStringList lines;
    for (const QString &line : OrviLog::shared().lines())
        if (line.contains(u"[agenda]"_s))
            lines.append(line.section(u"[agenda] "_s, 1));
    return lines;
}

} // namespace

class tst_AgendaModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void authorizationStates_data();
    void authorizationStates();
    void firstStartAsksForAccess_data();
    void firstStartAsksForAccess();
    void retryAfterAFailureAsksAgain();
    void readsTheNextEventsAndHandsEveryMeetingOn();
    void eventsWithoutTitleOrIdentifier();
    void repeatedReloadPublishesAndLogsOnce();
    void reloadsOnChangesAndEveryThirtySeconds();
    void stopEmptiesAndStopsEverything();
    void rowJoinOpensOnlyAValidatedLink_data();
    void rowJoinOpensOnlyAValidatedLink();
    void moduleDescriptorAndDiagnostics();
};

void tst_AgendaModel::authorizationStates_data()
{
    QTest::addColumn<CalendarAuthorization>("status");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("logged");
    // Restricted and denied both end in the denied state and log the same line.
    QTest::newRow("restricted, as on Linux")
        << CalendarAuthorization::restricted << State::denied << u"autorização: denied"_s;
    QTest::newRow("denied") << CalendarAuthorization::denied << State::denied << u"autorização: denied"_s;
    QTest::newRow("write only") << CalendarAuthorization::writeOnly << State::writeOnly
                                << u"autorização: writeOnly"_s;
    // An unknown authorization becomes a failure whose message is quoted in the log line.
    QTest::newRow("unknown") << CalendarAuthorization::unknown << State::failed
                             << u"autorização: failed(\"estado de autorização desconhecido\")"_s;
    QTest::newRow("full access") << CalendarAuthorization::fullAccess << State::ready
                                 << u"autorização: ready"_s;
}

// None of these statuses asks for access; only the ready state reads the calendar and lists the
// single event 10 minutes ahead.
void tst_AgendaModel::authorizationStates()
{
    QFETCH(CalendarAuthorization, status);
    QFETCH(State, state);
    QFETCH(QString, logged);
    Fixture f(status);
    f.calendar.stored = {calendarEvent(u"a"_s, 600)};
    f.start();
    QCOMPARE(f.model.state(), state);
    QCOMPARE(agendaLog().last(), logged);
    QCOMPARE(f.calendar.accessRequests, 0);
    QCOMPARE(f.calendar.reads > 0, state == State::ready);
    QCOMPARE(f.model.eventsModel()->rowCount(), state == State::ready ? 1 : 0);
}

// Every row starts undetermined; afterRequest is the status the sim calendar reports once the
// prompt is answered, and error makes the request itself fail.
void tst_AgendaModel::firstStartAsksForAccess_data()
{
    QTest::addColumn<CalendarAuthorization>("afterRequest");
    QTest::addColumn<std::optional<QString>>("error");
    QTest::addColumn<State>("state");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("granted") << CalendarAuthorization::fullAccess << std::optional<QString>() << State::ready
                             << QStringList {u"autorização: requesting"_s, u"acesso concedido"_s,
                                    u"evento 1: sem link"_s, u"autorização: ready"_s};
    QTest::newRow("refused") << CalendarAuthorization::denied << std::optional<QString>() << State::denied
                             << QStringList {u"autorização: requesting"_s, u"acesso negado pelo usuário"_s,
                                    u"autorização: denied"_s};
    // A dismissed prompt leaves the status undetermined, so the log says access was refused while
    // the state goes back to needsAccess.
    QTest::newRow("prompt dismissed")
        << CalendarAuthorization::notDetermined << std::optional<QString>() << State::needsAccess
        << QStringList {
               u"autorização: requesting"_s, u"acesso negado pelo usuário"_s, u"autorização: needsAccess"_s};
    // A failed request logs only the error and no final authorization line.
    QTest::newRow("request fails") << CalendarAuthorization::notDetermined
                                   << std::make_optional(u"serviço ocupado"_s) << State::failed
                                   << QStringList {u"autorização: requesting"_s,
                                          u"ERRO pedido de acesso falhou: serviço ocupado"_s};
}

// Right after setActive the state is requesting and the activation callback has run once; the
// answer only arrives when the queue is drained.
void tst_AgendaModel::firstStartAsksForAccess()
{
    QFETCH(CalendarAuthorization, afterRequest);
    QFETCH(std::optional<QString>, error);
    QFETCH(State, state);
    QFETCH(QStringList, logged);
    Fixture f(CalendarAuthorization::notDetermined);
    f.calendar.statusAfterRequest = afterRequest;
    f.calendar.requestError = error;
    f.calendar.stored = {calendarEvent(u"a"_s, 600)};
    f.module.setActive(true);
    QCOMPARE(f.model.state(), State::requesting);
    QCOMPARE(f.activations, 1);
    f.queue.runPending();
    QCOMPARE(f.model.state(), state);
    // The failure message is the request's error text, or empty when the request did not fail.
    QCOMPARE(f.model.failureMessage(), error.value_or(QString()));
    QCOMPARE(f.calendar.accessRequests, 1);
    QCOMPARE(agendaLog(), logged);
}

// requestAccess after a failure asks the calendar again, so two requests are counted and the
// second, error-free one ends in ready.
void tst_AgendaModel::retryAfterAFailureAsksAgain()
{
    Fixture f(CalendarAuthorization::notDetermined);
    f.calendar.requestError = u"serviço ocupado"_s;
    f.start();
    QCOMPARE(f.model.state(), State::failed);
    f.calendar.requestError.reset();
    f.model.requestAccess();
    QCOMPARE(f.model.state(), State::requesting);
    f.queue.runPending();
    QCOMPARE(f.model.state(), State::ready);
    QCOMPARE(f.calendar.accessRequests, 2);
}

// The list shows a, c and d, canceled and declined meetings included, while the late event 13 h
// ahead and the all-day event stay off it. All six events still reach the meetings controller, in
// the calendar's order rather than by start.
void tst_AgendaModel::readsTheNextEventsAndHandsEveryMeetingOn()
{
    Fixture f;
    CalendarEvent cancelled = calendarEvent(u"c"_s, 1800, u"https://zoom.us/j/77"_s);
    cancelled.isCanceled = true;
    CalendarEvent declined = calendarEvent(u"d"_s, 2400);
    declined.attendees
        = {{false, CalendarParticipantStatus::accepted}, {true, CalendarParticipantStatus::declined}};
    CalendarEvent allDay = calendarEvent(u"x"_s, -3600);
    allDay.isAllDay = true;
    allDay.end = allDay.start.addDays(1);
    f.calendar.stored = {calendarEvent(u"late"_s, 13 * 3600), cancelled,
        calendarEvent(u"a"_s, 300, u"Pauta: https://meet.google.com/abc-defg-hij."_s), declined, allDay,
        calendarEvent(u"b"_s, 3000)};
    f.start();
    QCOMPARE(f.rows(),
        (QStringList {u"Evento a | 06:05 · em 5 min | link"_s, u"Evento c | 06:30 · em 30 min | link"_s,
            u"Evento d | 06:40 · em 40 min"_s}));
    const QList<MeetingSample> &samples = f.model.meetings()->samples();
    QCOMPARE(samples.size(), 6);
    QCOMPARE(samples[0].id, u"late"_s); // beyond the list's 12 hours, still a meeting
    QVERIFY(samples[1].isCanceled);
    QCOMPARE(samples[3].attendance, MeetingAttendance::declined);
    // The Meet link is found after "Pauta: " in the notes, with the sentence's trailing period
    // left out, and its source is recorded as "notes".
    QCOMPARE(samples[2].link,
        std::make_optional(MeetingLink {
            MeetingProvider::googleMeet, u"https://meet.google.com/abc-defg-hij"_s, u"notes"_s}));
    // The next meeting is the earliest one, a at +5 min, although late comes first among the
    // samples.
    QCOMPARE(f.model.meetings()->nextMeeting()->id, u"a"_s);
}

// With no title the row shows "(sem título)", and with no identifier the id is built from the
// title and the start in whole seconds: the start is 10:00:00.9 UTC, yet the hashed value is
// 1772445600, so the 900 ms are dropped.
void tst_AgendaModel::eventsWithoutTitleOrIdentifier()
{
    Fixture f;
    CalendarEvent bare = calendarEvent(u"a"_s, 3600);
    bare.identifier.reset();
    bare.title.reset();
    bare.start = bare.start.addMSecs(900);
    f.calendar.stored = {bare};
    f.start();
    QCOMPARE(f.model.events().value(0).title, u"(sem título)"_s);
    // FNV-1a of "(sem título)|1772445600", computed apart from this code.
    QCOMPARE(f.model.events().value(0).id, u"noid-3201b10b"_s);
    // A reload derives the same id again, so events without an identifier keep a stable id.
    f.model.reload();
    QCOMPARE(f.model.events().value(0).id, u"noid-3201b10b"_s);
}

void tst_AgendaModel::repeatedReloadPublishesAndLogsOnce()
{
    Fixture f;
    f.calendar.stored
        = {calendarEvent(u"a"_s, 600), calendarEvent(u"b"_s, 900, u"Link: https://zoom.us/j/5"_s)};
    // The spy is attached before start so the first publication is counted too.
    QSignalSpy resets(f.model.eventsModel(), &QAbstractItemModel::modelReset);
    f.start();
    f.model.reload();
    // A reload that finds the same events resets the list model only once and does not repeat the
    // per-event log line.
    QCOMPARE(resets.size(), 1);
    QCOMPARE(agendaLog(),
        (QStringList {u"evento 1: sem link; evento 2: link Zoom no campo notes"_s, u"autorização: ready"_s}));
    f.calendar.stored.clear();
    f.model.reload();
    // An empty read logs that there is nothing in the next 12 hours.
    QCOMPARE(agendaLog().last(), u"nenhum evento nas próximas 12 h"_s);
}

// A change announcement reloads at once, and the periodic reload runs every 30 s. At +30 s the
// event is 570 s away, still shown as 10 minutes because minutes round up; at +60 s it is 540 s
// away and reads 9 min, which is the only dataChanged.
void tst_AgendaModel::reloadsOnChangesAndEveryThirtySeconds()
{
    Fixture f;
    f.start();
    f.start();
    QCOMPARE(f.model.eventsModel()->rowCount(), 0);
    f.calendar.stored = {calendarEvent(u"a"_s, 600)};
    f.calendar.announceChange();
    QCOMPARE(f.rows(), QStringList {u"Evento a | 06:10 · em 10 min"_s});
    QSignalSpy changed(f.model.eventsModel(), &QAbstractItemModel::dataChanged);
    const int reads = f.calendar.reads;
    f.queue.advance(30);
    // Starting twice must not add a second periodic reload, or the read count would grow by two.
    QCOMPARE(f.calendar.reads, reads + 1); // one timer, even after two starts
    QCOMPARE(f.rows(), QStringList {u"Evento a | 06:10 · em 10 min"_s});
    f.queue.advance(30);
    QCOMPARE(f.rows(), QStringList {u"Evento a | 06:10 · em 9 min"_s});
    QCOMPARE(changed.size(), 1);
}

// Switching off clears the state, the rows and the meetings controller, and afterwards neither a
// change announcement nor 120 s of time makes the calendar be read.
void tst_AgendaModel::stopEmptiesAndStopsEverything()
{
    Fixture f;
    f.calendar.stored = {calendarEvent(u"a"_s, 600, u"https://meet.google.com/abc-defg-hij"_s)};
    f.start();
    QVERIFY(f.model.meetings()->isActive());
    f.module.setActive(false);
    f.queue.runPending();
    QCOMPARE(f.model.state(), State::off);
    QCOMPARE(f.model.eventsModel()->rowCount(), 0);
    QVERIFY(!f.model.meetings()->isActive());
    QVERIFY(!f.model.meetings()->hasNextMeeting());
    const int reads = f.calendar.reads;
    f.calendar.announceChange();
    f.queue.advance(120);
    QCOMPARE(f.calendar.reads, reads);
}

// The Zoom host is accepted in any case and opened lowercased; a host that only ends in "zoom.us"
// and a plain http link are refused and logged as errors.
void tst_AgendaModel::rowJoinOpensOnlyAValidatedLink_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("logged");
    QTest::newRow("zoom") << u"https://US02WEB.zoom.us/j/81?pwd=x"_s
                          << QByteArray("https://us02web.zoom.us/j/81?pwd=x") << u"abriu link Zoom"_s;
    QTest::newRow("look-alike host") << u"https://evilzoom.us/j/81"_s << QByteArray()
                                     << u"ERRO link recusado (fora da lista de provedores)"_s;
    QTest::newRow("plain http") << u"http://meet.google.com/abc-defg-hij"_s << QByteArray()
                                << u"ERRO link recusado (fora da lista de provedores)"_s;
}

// joinEvent(0) acts on the first row; only an accepted link reaches the URL callback, and each
// outcome leaves its own log line.
void tst_AgendaModel::rowJoinOpensOnlyAValidatedLink()
{
    QFETCH(QString, notes);
    QFETCH(QByteArray, opened);
    QFETCH(QString, logged);
    Fixture f;
    f.calendar.stored = {calendarEvent(u"a"_s, 600, notes)};
    f.start();
    f.model.joinEvent(0);
    QCOMPARE(f.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(f.opened[0].toEncoded(), opened);
    QCOMPARE(agendaLog().last(), logged);
}

// The diagnostic summary joins the module's state and event count with the meetings controller's
// text; with default settings alerts are off.
void tst_AgendaModel::moduleDescriptorAndDiagnostics()
{
    Fixture f;
    QCOMPARE(f.module.descriptor().id, ModuleID(u"agenda"_s));
    QCOMPARE(f.module.tabViewUrl(), QUrl(u"qrc:/qt/qml/Orvi/Agenda/qml/AgendaTabView.qml"_s));
    f.calendar.stored = {calendarEvent(u"a"_s, 600), calendarEvent(u"b"_s, 900)};
    f.start();
    QCOMPARE(f.module.diagnosticSummary(),
        u"estado: ready; eventos nas próximas 12 h: 2; reunião na barra: sim; janela 4 h; próxima reunião "
        u"com "
        "link: não; alertas desligados; notificações: autorizado"_s);
    // Opening calendar settings goes through the permissions service, which records the calendar
    // privacy pane.
    f.model.openCalendarSettings();
    QCOMPARE(f.permissions.openedPanes, QStringList {u"Privacy_Calendars"_s});
}

QTEST_GUILESS_MAIN(tst_AgendaModel)
#include "tst_AgendaModel.moc"
