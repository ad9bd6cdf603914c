/*
 * Shows the agenda tab in a Quick view over the sim calendar and checks what the user sees in each
 * state. init() rebuilds the services and the module for every test function, and cleanup() closes
 * the view before the module it shows is destroyed. Tests set the calendar's status and events,
 * switch the module on, drain the main queue when reading is needed, then find items by name and
 * click them; the two URL callbacks, the router's and the module's, both record into the same
 * list.
 */
#include "app/Agenda/AgendaModule.hpp"
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimCalendarStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotificationScheduler.hpp"
#include "platform/sim/SimNotifications.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "support/TabViewTest.hpp"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// At 12:00 UTC, with the calendar in São Paulo, an event 300 s later shows as 09:05.
const QDateTime kStart(QDate(2026, 3, 2), QTime(12, 0), QTimeZone::utc());

// Title and identifier are the same text, and the optional location is where these tests put
// meeting links.
CalendarEvent calendarEvent(
    const QString &title, qint64 startIn, std::optional<QString> location = std::nullopt)
{
    CalendarEvent e;
    e.identifier = title;
    e.title = title;
    e.start = kStart.addSecs(startIn);
    e.end = e.start.addSecs(1800);
    e.location = location;
    return e;
}

} // namespace

// The agenda tab as the user sees it, over the sim calendar.
class tst_AgendaTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void eachStateShowsItsScreen_data();
    void eachStateShowsItsScreen();
    void bannerAndRowsJoinOnlyValidatedLinks();
    void nothingWithinTwelveHours();

private:
    // Opens the agenda module's tab on a transparent background for this test.
    void show() { showModuleTab(*m_module, {Qt::transparent}); }
    // Every visible item named "eventRow", in order.
    QList<QQuickItem *> rows() const { return shownItems(u"eventRow"_s); }

    // Held by pointer so that init() can build a new set for each test function in dependency
    // order. m_store and m_permissions are plain members that last for the whole test object, so
    // openedPanes adds up across data rows.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimNotifications> m_notifications;
    std::unique_ptr<NotificationRouter> m_router;
    std::unique_ptr<SimNotificationScheduler> m_scheduler;
    MemoryDataStore m_store;
    std::unique_ptr<ToolsSettingsModel> m_tools;
    std::unique_ptr<SimCalendarStore> m_calendar;
    SimPermissions m_permissions;
    std::unique_ptr<AgendaModule> m_module;
    QList<QUrl> m_opened;
};

void tst_AgendaTabView::init()
{
    m_clock = std::make_unique<SimClock>(kStart);
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_notifications = std::make_unique<SimNotifications>();
    m_router = std::make_unique<NotificationRouter>(*m_notifications, *m_queue);
    // Opening through the router also lands in m_opened, so both paths count the same way in the
    // join checks.
    m_router->openUrl = [this](const QUrl &url) { m_opened.append(url); };
    m_scheduler = std::make_unique<SimNotificationScheduler>(*m_queue);
    m_tools = std::make_unique<ToolsSettingsModel>(m_store);
    m_calendar = std::make_unique<SimCalendarStore>(*m_queue);
    m_calendar->localCalendar = {QTimeZone("America/Sao_Paulo")};
    m_module = std::make_unique<AgendaModule>(
        AgendaServices {{*m_tools, *m_router, *m_scheduler, *m_queue, *m_clock}, *m_calendar, m_permissions,
            [this](const QUrl &url) { m_opened.append(url); }, [] {}});
    // m_opened outlives each test function and would otherwise keep URLs from the previous one.
    m_opened.clear();
}

void tst_AgendaTabView::cleanup()
{
    closeView();
    m_module.reset();
}

// "off" never switches the module on. The shot column names a saved screenshot and is empty when
// none is taken. Rows run in order, so the restricted row clicks the settings button before write
// only does.
void tst_AgendaTabView::eachStateShowsItsScreen_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<CalendarAuthorization>("status");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shot");
    QTest::newRow("off")
        << false << CalendarAuthorization::fullAccess << u"Agenda desligada"_s
        << u"Ligue o módulo Agenda nos Ajustes do Orvi (engrenagem ⚙︎ na barra de abas) para ver os "
           "próximos eventos."_s
        << QString() << QString();
    QTest::newRow("denied, as on Linux")
        << true << CalendarAuthorization::restricted << u"Acesso à Agenda negado"_s
        << u"Este computador não libera os calendários para o Orvi."_s << u"Abrir ajustes do computador"_s
        << u"agenda-denied.png"_s;
    QTest::newRow("write only") << true << CalendarAuthorization::writeOnly << u"Só permissão de escrita"_s
                                << u"Para ler os eventos o Orvi precisa de acesso total. Mude nos ajustes do "
                                   "computador."_s
                                << u"Abrir ajustes do computador"_s << QString();
    QTest::newRow("failed") << true << CalendarAuthorization::unknown << u"Não consegui acessar a Agenda"_s
                            << u"estado de autorização desconhecido"_s << u"Tentar de novo"_s << QString();
    QTest::newRow("requesting") << true << CalendarAuthorization::notDetermined << u"Aguardando você"_s
                                << u"Responda ao aviso do computador para liberar a Agenda."_s << QString()
                                << QString();
}

// The queue is not drained here, so the "requesting" row still waits for the access answer when
// the screen is read.
void tst_AgendaTabView::eachStateShowsItsScreen()
{
    QFETCH(bool, started);
    QFETCH(CalendarAuthorization, status);
    QFETCH(QString, title);
    QFETCH(QString, detail);
    QFETCH(QString, button);
    QFETCH(QString, shot);
    m_calendar->status = status;
    if (started)
        m_module->setActive(true);
    show();
    QVERIFY(m_tab);
    QQuickItem *screen = item(m_tab, "agendaScreen");
    QVERIFY(screen->isVisible());
    QCOMPARE(text(screen, "title"), title);
    QCOMPARE(text(screen, "detail"), detail);
    QCOMPARE(item(screen, "action")->isVisible(), !button.isEmpty());
    if (!button.isEmpty()) {
        QCOMPARE(text(screen, "action"), button);
        // The action button does what its state offers: open the computer's settings pane or ask
        // for access again.
        click(item(screen, "action"));
    }
    if (!shot.isEmpty())
        saveShot(shot);
    if (status == CalendarAuthorization::restricted)
        QCOMPARE(m_permissions.openedPanes, QStringList {u"Privacy_Calendars"_s});
    if (status == CalendarAuthorization::unknown)
        QCOMPARE(m_calendar->accessRequests, 1); // "Tentar de novo" asks again
}

// The first event's title contains markup, which must come back as the same literal text in both
// the banner and the row. The third event's link has a look-alike host.
void tst_AgendaTabView::bannerAndRowsJoinOnlyValidatedLinks()
{
    m_notifications->status = NotificationAuthorization::authorized;
    m_calendar->status = CalendarAuthorization::fullAccess;
    m_calendar->stored = {
        calendarEvent(u"Daily <b>do time</b>"_s, 300, u"https://meet.google.com/abc-defg-hij"_s),
        calendarEvent(u"Almoço"_s, 3900), calendarEvent(u"Cliente"_s, 7200, u"https://evilzoom.us/j/1"_s)};
    m_module->setActive(true);
    m_queue->runPending();
    show();
    QVERIFY(m_tab);
    QVERIFY(!item(m_tab, "agendaScreen")->isVisible());
    QVERIFY(item(m_tab, "nextMeetingBanner")->isVisible());
    QCOMPARE(text(m_tab, "nextSentence"), u"Daily <b>do time</b> · em 5 min"_s);
    QTRY_COMPARE(rows().size(), 3);
    QCOMPARE(text(rows()[0], "eventTitle"), u"Daily <b>do time</b>"_s);
    QCOMPARE(text(rows()[0], "eventTime"), u"09:05 · em 5 min"_s);
    // 3900 s ahead is 65 minutes, written as "1 h 05 min".
    QCOMPARE(text(rows()[1], "eventTime"), u"10:05 · em 1 h 05 min"_s);
    QVERIFY(item(rows()[0], "joinEvent")->isVisible());
    QVERIFY(!item(rows()[1], "joinEvent")->isVisible());
    QVERIFY(item(rows()[2], "joinEvent")->isVisible()); // found, but not safe to open
    saveShot(u"agenda-ready.png"_s);

    // Clicking the look-alike link opens nothing; the Meet row opens its link, and the banner's
    // join button opens the same link a second time.
    click(item(rows()[2], "joinEvent"));
    QVERIFY(m_opened.isEmpty());
    click(item(rows()[0], "joinEvent"));
    QCOMPARE(m_opened, QList {QUrl(u"https://meet.google.com/abc-defg-hij"_s)});
    click(item(m_tab, "joinNextMeeting"));
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened[1], QUrl(u"https://meet.google.com/abc-defg-hij"_s));
}

// The only event starts 13 h ahead, beyond the 12-hour list, so neither the banner nor any row
// appears and the empty screen shows instead.
void tst_AgendaTabView::nothingWithinTwelveHours()
{
    m_calendar->status = CalendarAuthorization::fullAccess;
    m_calendar->stored = {calendarEvent(u"Daily"_s, 13 * 3600, u"https://zoom.us/j/5"_s)};
    m_module->setActive(true);
    m_queue->runPending();
    show();
    QVERIFY(m_tab);
    QVERIFY(!item(m_tab, "nextMeetingBanner")->isVisible());
    QVERIFY(item(m_tab, "noEvents")->isVisible());
    QCOMPARE(text(item(m_tab, "noEvents"), "title"), u"Nada por enquanto"_s);
    QVERIFY(rows().isEmpty());
}

QTEST_MAIN(tst_AgendaTabView)
#include "tst_AgendaTabView.moc"
