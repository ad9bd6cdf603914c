#pragma once

// Scheduled notifications for tests: requests are recorded and kept pending until the test fires
// or removes them; answers come on the given main queue, and a scripted refusal refuses every
// request while it is set.

#include "platform/MainQueue.hpp"
#include "platform/NotificationScheduler.hpp"

#include <QList>
#include <QMap>

namespace orvi {

class SimNotificationScheduler final : public NotificationScheduler {
public:
    explicit SimNotificationScheduler(MainQueue &mainQueue)
        : m_mainQueue(mainQueue)
    {
    }

    void pendingIdentifiers(std::function<void(const QStringList &)> done) override;
    void schedule(const ScheduledNotification &notification,
        std::function<void(std::optional<QString> error)> done) override;
    void remove(const QStringList &identifiers) override;

    // The moment of a pending notification came; false when it is not pending.
    bool fire(const QString &identifier, std::optional<QString> error = std::nullopt);

    // Every accepted request, in order.
    QList<ScheduledNotification> scheduled;
    // Waiting to fire, by identifier.
    QMap<QString, ScheduledNotification> pending;
    // Every identifier asked to be removed, in order.
    QStringList removed;
    std::optional<QString> refusal;
    int listings = 0;

private:
    MainQueue &m_mainQueue;
};

} // namespace orvi
