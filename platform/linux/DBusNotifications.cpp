/*
 * Posts desktop notifications through the freedesktop Notifications service and routes the user's
 * choices back to onResponse. post builds the Notify call's action pairs and hints, subscribes to
 * the server's signals first through listen, and on reply records the returned id with the
 * replying server's unique name, the category, the offered keys and the user info. actionInvoked
 * looks up that record before reporting a response; notificationClosed forgets it. The
 * authorization calls report only availability, answered on a later turn.
 */
#include "platform/linux/DBusNotifications.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;
// Answers wait a main-loop turn, as the callers expect them later.
void later(QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(0, context, std::move(fn));
}
} // namespace

DBusNotifications::DBusNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

void DBusNotifications::listen()
{
    if (m_listening)
        return;
    m_listening = true;
    m_bus.connect(QString(), kPath, kInterface, u"ActionInvoked"_s, this, SLOT(actionInvoked(QDBusMessage)));
    m_bus.connect(
        QString(), kPath, kInterface, u"NotificationClosed"_s, this, SLOT(notificationClosed(QDBusMessage)));
}

bool DBusNotifications::isAvailable() const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QString name = serviceName;
    // A server already on the bus, or one the bus can start on demand, counts as available; a
    // failed query for activatable names counts as none.
    if (m_bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> activatable = m_bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

void DBusNotifications::requestAuthorization(std::function<void(bool, std::optional<QString>)> done)
{
    const bool available = isAvailable();
    // The error text passed on is always nullopt: there is no permission step to fail.
    later(this, [done = std::move(done), available] { done(available, std::nullopt); });
}

void DBusNotifications::authorizationStatus(std::function<void(NotificationAuthorization)> done)
{
    const auto status
        = isAvailable() ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
    later(this, [done = std::move(done), status] { done(status); });
}

void DBusNotifications::post(
    const NotificationRequest &request, std::function<void(std::optional<QString> error)> shown)
{
    QStringList actions;
    QStringList keys;
    // Actions go as identifier and title pairs, the default one with an empty title, while keys
    // keeps only identifiers for the later check; clickable plus one action gives four entries in
    // actions and two in keys.
    if (request.clickable) {
        actions << QString(defaultActionIdentifier) << QString();
        keys << QString(defaultActionIdentifier);
    }
    for (const NotificationAction &action : request.actions) {
        actions << action.identifier << action.title;
        keys << action.identifier;
    }
    QVariantMap hints;
    if (request.sound)
        hints.insert(u"sound-name"_s, u"message-new-instant"_s);

    // Before the call goes out, so that no answer to it can come unheard.
    listen();
    QDBusMessage call = QDBusMessage::createMethodCall(QString(serviceName), kPath, kInterface, u"Notify"_s);
    // Replaces id 0 asks for a new notification and an expire timeout of -1 leaves the time to the
    // server.
    call << u"Orvi"_s << quint32(0) << QString() << request.title << request.body << actions << hints
         << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The issuer stays empty until the reply comes, and is then taken from that reply's sender.
    Issued issued {QString(), request.category, keys, request.userInfo};
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, issued, shown = std::move(shown)](QDBusPendingCallWatcher *w) mutable {
            w->deleteLater();
            const QDBusPendingReply<quint32> reply = *w;
            // On error the D-Bus error name goes to shown and nothing is recorded for this
            // notification.
            if (reply.isError()) {
                if (shown)
                    shown(reply.error().name());
                return;
            }
            issued.issuer = reply.reply().service();
            // An id the server hands out again replaces the earlier record.
            m_issued.insert(reply.value(), issued);
            if (shown)
                shown(std::nullopt);
        });
}

void DBusNotifications::actionInvoked(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    // Only an id and an action key, in that order and of those types, are accepted; any other
    // shape is ignored.
    if (args.size() != 2 || args[0].typeId() != QMetaType::UInt || args[1].typeId() != QMetaType::QString)
        return;
    const auto it = m_issued.constFind(args[0].value<quint32>());
    if (it == m_issued.cend() || it->issuer != message.service())
        return;
    const QString key = args[1].toString();
    if (!it->actionKeys.contains(key))
        return;
    const NotificationResponse response {it->category, key, it->userInfo};
    if (onResponse)
        onResponse(response);
}

void DBusNotifications::notificationClosed(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    if (args.isEmpty() || args[0].typeId() != QMetaType::UInt)
        return;
    const auto it = m_issued.constFind(args[0].value<quint32>());
    // Only the issuing server's close removes the record; after it, actions for that id are
    // ignored.
    if (it != m_issued.cend() && it->issuer == message.service())
        m_issued.erase(it);
}

} // namespace orvi
