#include "platform/linux/DBusNotifications.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// A small notification server on its own bus connection: it records what it is sent and hands out
// ids from 41 on; it refuses a notification titled "recusar".
class NotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The Notify arguments the tests compare; the unnamed ones are dropped.
    struct Call {
        QString appName, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;
    // Ids are handed out in order, so nextId - 1 is the id of the latest accepted Notify.
    quint32 nextId = 41;

public Q_SLOTS:
    Q_SCRIPTABLE quint32 Notify(const QString &appName, quint32, const QString &, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, qint32)
    {
        // Recorded before the refusal check, so refused calls appear in calls too.
        calls.append({appName, summary, body, actions, hints});
        if (summary == u"recusar"_s) {
            // QDBusContext turns the reply into this error; the returned 0 never reaches the
            // caller.
            sendErrorReply(u"org.freedesktop.Notifications.Error.Refused"_s, u"no"_s);
            return 0;
        }
        return nextId++;
    }
};

// The connection it is sent on decides the sender, which is how the impostor is told apart.
static void emitAction(QDBusConnection &from, quint32 id, const QString &key)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        u"/org/freedesktop/Notifications"_s, u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s);
    signal << id << key;
    QVERIFY(from.send(signal));
}

class tst_DBusNotifications : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void unavailableWithoutAServer();
    void postsTitleBodyActionsAndSound();
    void answersOnlyForOurIdsFromTheIssuer();
    void postReportsWhetherTheServerTookIt();
    void authorizedWhenAServerRuns();

private:
    NotificationRequest meetingRequest() const;
    // m_server owns the notification name from unavailableWithoutAServer on; m_impostor never owns
    // any name.
    QDBusConnection m_server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"server"_s);
    QDBusConnection m_impostor = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"impostor"_s);
    NotificationServer m_serverObject;
};

void tst_DBusNotifications::initTestCase()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(m_server.isConnected());
    QVERIFY(m_impostor.isConnected());
}

void tst_DBusNotifications::unavailableWithoutAServer()
{
    // Built before any server name is registered.
    DBusNotifications notifications;
    QVERIFY(!notifications.isAvailable());
    std::optional<NotificationAuthorization> status;
    notifications.authorizationStatus([&](NotificationAuthorization s) { status = s; });
    QTRY_VERIFY(status.has_value());
    QCOMPARE(*status, NotificationAuthorization::denied);

    // Registering the server for the remaining tests.
    QVERIFY(m_server.registerObject(
        u"/org/freedesktop/Notifications"_s, &m_serverObject, QDBusConnection::ExportScriptableSlots));
    QVERIFY(m_server.registerService(u"org.freedesktop.Notifications"_s));
}

NotificationRequest tst_DBusNotifications::meetingRequest() const
{
    NotificationRequest request;
    request.title = u"Reunião em 5 min"_s;
    request.body = u"Sala 3"_s;
    request.category = u"orvi.meeting.category"_s;
    request.actions = {{u"orvi.meeting.join"_s, u"Entrar"_s}};
    request.clickable = true;
    request.userInfo = {{u"url"_s, u"https://meet.example.com/abc"_s}};
    return request;
}

void tst_DBusNotifications::postsTitleBodyActionsAndSound()
{
    DBusNotifications notifications;
    QVERIFY(notifications.isAvailable());
    m_serverObject.calls.clear();
    notifications.post(meetingRequest());
    QTRY_COMPARE(m_serverObject.calls.size(), 1);
    const NotificationServer::Call call = m_serverObject.calls.first();
    QCOMPARE(call.appName, u"Orvi"_s);
    QCOMPARE(call.summary, u"Reunião em 5 min"_s);
    QCOMPARE(call.body, u"Sala 3"_s);
    // Being clickable puts "default" with an empty label first, then each identifier and label
    // pair.
    QCOMPARE(call.actions, QStringList({u"default"_s, QString(), u"orvi.meeting.join"_s, u"Entrar"_s}));
    // Only the presence of the sound hint is checked, not its value.
    QVERIFY(call.hints.contains(u"sound-name"_s));
}

void tst_DBusNotifications::answersOnlyForOurIdsFromTheIssuer()
{
    DBusNotifications notifications;
    QList<NotificationResponse> responses;
    notifications.onResponse = [&](const NotificationResponse &r) { responses.append(r); };
    const int before = m_serverObject.calls.size();
    notifications.post(meetingRequest());
    QTRY_COMPARE(m_serverObject.calls.size(), before + 1);
    // The server runs on this thread and the call has been recorded, so this is the id it
    // returned.
    const quint32 ours = m_serverObject.nextId - 1;

    emitAction(m_impostor, ours, u"orvi.meeting.join"_s); // right id, wrong sender
    emitAction(m_server, ours + 100, u"orvi.meeting.join"_s); // an id we never received
    emitAction(m_server, ours, u"orvi.meeting.leave"_s); // a key the notification never offered
    emitAction(m_server, ours, u"orvi.meeting.join"_s);
    emitAction(m_server, ours, u"default"_s);
    // Of the five signals only the last two pass every rule; each response carries the request's
    // category and userInfo.
    QTRY_COMPARE(responses.size(), 2);
    const QVariantMap info {{u"url"_s, u"https://meet.example.com/abc"_s}};
    QCOMPARE(responses[0], (NotificationResponse {u"orvi.meeting.category"_s, u"orvi.meeting.join"_s, info}));
    QCOMPARE(responses[1], (NotificationResponse {u"orvi.meeting.category"_s, u"default"_s, info}));

    // Once the server says the notification is closed, its id answers nothing more.
    QDBusMessage closed = QDBusMessage::createSignal(
        u"/org/freedesktop/Notifications"_s, u"org.freedesktop.Notifications"_s, u"NotificationClosed"_s);
    closed << ours << quint32(2);
    QVERIFY(m_server.send(closed));
    // Sent after the close, so it must be dropped.
    emitAction(m_server, ours, u"orvi.meeting.join"_s);
    // A fresh notification's answer proves the signals before it were handled.
    notifications.post(meetingRequest());
    QTRY_COMPARE(m_serverObject.calls.size(), before + 2);
    emitAction(m_server, m_serverObject.nextId - 1, u"default"_s);
    // Three and not four: the action sent after NotificationClosed gave no response.
    QTRY_COMPARE(responses.size(), 3);
    QCOMPARE(responses[2].actionIdentifier, u"default"_s);
}

void tst_DBusNotifications::postReportsWhetherTheServerTookIt()
{
    DBusNotifications notifications;
    QList<std::optional<QString>> answers;
    NotificationRequest refused = meetingRequest();
    refused.title = u"recusar"_s;
    // Success is reported as nullopt and a refusal as the D-Bus error name; answers follow the
    // order of the replies.
    notifications.post(meetingRequest(), [&](std::optional<QString> e) { answers.append(e); });
    notifications.post(refused, [&](std::optional<QString> e) { answers.append(e); });
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers[0], std::nullopt);
    QCOMPARE(answers[1], std::make_optional(u"org.freedesktop.Notifications.Error.Refused"_s));
}

void tst_DBusNotifications::authorizedWhenAServerRuns()
{
    DBusNotifications notifications;
    std::optional<NotificationAuthorization> status;
    notifications.authorizationStatus([&](NotificationAuthorization s) { status = s; });
    std::optional<bool> granted;
    // The error text is ignored; only whether permission was granted is checked.
    notifications.requestAuthorization([&](bool g, std::optional<QString>) { granted = g; });
    QTRY_VERIFY(status && granted);
    QCOMPARE(*status, NotificationAuthorization::authorized);
    QVERIFY(*granted);
}

int main(int argc, char *argv[])
{
    // Runs before the application and before the test object opens its named connections.
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_DBusNotifications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DBusNotifications.moc"
