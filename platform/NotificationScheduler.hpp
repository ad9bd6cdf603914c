#pragma once

// Notifications that fire later at a given moment: schedule one under an identifier, list the ones
// still waiting, remove some. The desktop's answer to a fired notification reaches the
// Notifications port's onResponse like any other.

#include "platform/Notifications.hpp"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvi {

struct ScheduledNotification {
    // Scheduling again under the same identifier replaces the waiting notification.
    QString identifier;
    // Absolute moment (UTC); one that is already past fires at once.
    QDateTime fireDate;
    NotificationRequest request;
    friend bool operator==(const ScheduledNotification &, const ScheduledNotification &) = default;
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;

    // The identifiers still waiting to fire; answered later, on the main thread.
    virtual void pendingIdentifiers(std::function<void(const QStringList &)> done) = 0;
    // Answered later, on the main thread, once per request: nothing when it is waiting to fire, or
    // why it was refused (a refused request is not pending).
    virtual void schedule(
        const ScheduledNotification &notification, std::function<void(std::optional<QString> error)> done)
        = 0;
    // Unknown identifiers are ignored.
    virtual void remove(const QStringList &identifiers) = 0;

    // A notification's moment came: nothing when the desktop showed it, or why it did not.
    std::function<void(const QString &identifier, std::optional<QString> error)> onFired;
};

} // namespace orvi
