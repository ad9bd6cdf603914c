// A meeting alert through a real notification server on a private session bus: the controller
// plans it, the scheduler posts it at its moment, and the server's "join" answer opens the link
// only when the validator accepts it.

#include "app/Agenda/MeetingAlertsController.hpp"
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/linux/DBusNotifications.hpp"
#include "platform/linux/TimedNotificationScheduler.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <functional>

using namespace orvi;
using namespace Qt::StringLiterals;

// Records every notification it is sent and hands out ids from 7 on.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        quint32 id;
        QString summary, body;
        QStringList actions;
    };
    QList<Shown> shown;
    // Each Notify call returns the current value and then increments it, so the first notification
    // gets id 7 and the second gets id 8.
    quint32 nextId = 7;

public Q_SLOTS:
    // This is the freedesktop Notify method. Q_SCRIPTABLE together with ExportScriptableSlots in
    // initTestCase is what exports it. The unnamed arguments (app name, replaced id, icon, hints
    // and timeout) are ignored, and only what the test checks is kept.
    Q_SCRIPTABLE quint32 Notify(const QString &, quint32, const QString &, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &, qint32)
    {
        shown.append({nextId, summary, body, actions});
        return nextId++;
    }
};

namespace {
// A fixed UTC moment that serves as both the sim clock's start and the reference for every meeting
// time, so alert times fall on exact second offsets.
const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Builds an accepted Zoom meeting that starts startIn seconds after kStart and lasts 1800 s. For
// example, startIn 600 gives 09:10 to 09:40 UTC.
MeetingSample meeting(const QString &id, qint64 startIn, const QString &url)
{
    return {id, u"Daily "_s + id, kStart.addSecs(startIn), kStart.addSecs(startIn + 1800), false, false,
        MeetingAttendance::accepted, MeetingLink {MeetingProvider::zoom, url, u"location"_s}};
}
} // namespace

class tst_MeetingAlertsOnTheBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void alertShowsAndItsJoinOpensOnlyAValidatedLink();

private:
    // A connection of its own, named "server", opened when the test object is built. It is on the
    // private bus because main re-executes before that object exists.
    QDBusConnection m_serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"server"_s);
    NotificationServer m_server;
};

void tst_MeetingAlertsOnTheBus::initTestCase()
{
    QVERIFY(m_serverBus.isConnected());
    // The object is exported before the well-known name is claimed, so a client that sees the name
    // already finds the path answering.
    QVERIFY(m_serverBus.registerObject(
        u"/org/freedesktop/Notifications"_s, &m_server, QDBusConnection::ExportScriptableSlots));
    QVERIFY(m_serverBus.registerService(u"org.freedesktop.Notifications"_s));
}

void tst_MeetingAlertsOnTheBus::alertShowsAndItsJoinOpensOnlyAValidatedLink()
{
    SimClock clock(kStart);
    SimMainQueue queue(clock);
    DBusNotifications notifications;
    NotificationRouter router(notifications, queue);
    QList<QUrl> opened;
    router.openUrl = [&](const QUrl &url) { opened.append(url); };
    TimedNotificationScheduler scheduler(notifications, queue, clock);
    MemoryDataStore store;
    ToolsSettingsModel tools(store);
    tools.setMeetings(MeetingBarSettings(true, 4, 18, true, 5));
    MeetingAlertsController controller({tools, router, scheduler, queue, clock});
    // The bus answers on the real event loop, Orvi's steps run on the sim main queue: turn both.
    const auto settled = [&](const std::function<bool()> &done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            QTest::qWait(10);
            queue.runPending();
        }
        return done();
    };

    controller.setActive(true);
    // The server runs, so notifications count as allowed.
    QVERIFY(settled([&] { return controller.authorizationText() == u"autorizado"_s; }));
    controller.setSamples({meeting(u"safe"_s, 600, u"https://us02web.zoom.us/j/81?pwd=x"_s),
        meeting(u"lookalike"_s, 660, u"https://evilzoom.us/j/82"_s)});
    // Planning takes three steps in this order: tick and rescheduleAlerts post their work,
    // runPending runs it, and settled then waits for the bus replies until both alerts count as
    // scheduled.
    controller.tick();
    controller.rescheduleAlerts(false);
    queue.runPending();
    QVERIFY(settled([&] { return controller.scheduledCount() == 2; }));

    // The safe meeting starts at 600 s, so its alert is due at 300 s. After 299 s nothing is
    // shown, and the next second brings it. The look-alike starts at 660 s, so its alert follows
    // 60 s later.
    queue.advance(299); // the first alert fires five minutes before its meeting
    QCOMPARE(m_server.shown.size(), 0);
    queue.advance(1);
    // QTRY_COMPARE spins the real event loop, which the D-Bus call needs in order to reach the
    // server.
    QTRY_COMPARE(m_server.shown.size(), 1);
    queue.advance(60);
    QTRY_COMPARE(m_server.shown.size(), 2);
    QCOMPARE(m_server.shown[0].summary, u"Daily safe começa em 5 min"_s);
    QCOMPARE(m_server.shown[0].body, u"Zoom"_s);
    // The actions come in key and label pairs: "default" with an empty label, then the join key
    // with the label "Entrar".
    QCOMPARE(m_server.shown[0].actions,
        (QStringList {u"default"_s, QString(), u"orvi.meeting.join"_s, u"Entrar"_s}));
    QCOMPARE(m_server.shown[1].summary, u"Daily lookalike começa em 5 min"_s);

    // Emits ActionInvoked from the server's connection, as a notification server would, carrying
    // the notification id and the join action key.
    const auto answer = [this](quint32 id) {
        QDBusMessage signal = QDBusMessage::createSignal(
            u"/org/freedesktop/Notifications"_s, u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s);
        signal << id << u"orvi.meeting.join"_s;
        QVERIFY(m_serverBus.send(signal));
    };
    // The refused answer is sent first on the same connection, so it arrives before the valid one.
    // Had it been accepted, opened would hold its URL ahead of the safe one.
    answer(m_server.shown[1].id); // the look-alike host is refused
    answer(m_server.shown[0].id);
    QVERIFY(settled([&] { return !opened.isEmpty(); }));
    QCOMPARE(opened, QList {QUrl(u"https://us02web.zoom.us/j/81?pwd=x"_s)});
}

int main(int argc, char *argv[])
{
    // Must run before QCoreApplication and before the test object, whose member connects to the
    // session bus as soon as it is built.
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_MeetingAlertsOnTheBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MeetingAlertsOnTheBus.moc"
