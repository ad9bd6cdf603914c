#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QString>

namespace orvi {

// Asks the bus who owns a name without waiting for the answer. onOwner gets the owner's unique name
// later, on context's thread; an error or a time-out (the name unowned, the bus busy) calls nothing.
template <typename OnOwner>
void askNameOwner(QDBusConnection &bus, const QString &name, int timeoutMs, QObject *context, OnOwner onOwner)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetNameOwner"));
    ask << name;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, onOwner] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            onOwner(reply.arguments().first().toString());
    });
}

} // namespace orvi
