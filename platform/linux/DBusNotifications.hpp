#pragma once

// Notifications through org.freedesktop.Notifications on the session bus. There is no permission
// step: an available server counts as authorized. Answers (ActionInvoked) are taken only from the
// server that issued the notification, only for ids this process received, and only with an
// action key that the notification offered.

#include "platform/Notifications.hpp"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

class QDBusMessage;

namespace orvi {

class DBusNotifications final : public QObject, public Notifications {
    Q_OBJECT
public:
    explicit DBusNotifications(
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool isAvailable() const override;
    void requestAuthorization(std::function<void(bool, std::optional<QString>)> done) override;
    void authorizationStatus(std::function<void(NotificationAuthorization)> done) override;
    void post(const NotificationRequest &request,
        std::function<void(std::optional<QString> error)> shown = {}) override;

    static constexpr QLatin1StringView serviceName {"org.freedesktop.Notifications"};

private Q_SLOTS:
    void actionInvoked(const QDBusMessage &message);
    void notificationClosed(const QDBusMessage &message);

private:
    struct Issued {
        QString issuer; // the unique bus name of the server that returned the id
        QString category;
        QStringList actionKeys;
        QVariantMap userInfo;
    };
    // Hears the server's answers from the first notification on: a launch that posts none spends
    // no round trips on them.
    void listen();

    QDBusConnection m_bus;
    bool m_listening = false;
    QHash<quint32, Issued> m_issued;
};

} // namespace orvi
