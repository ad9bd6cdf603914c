#pragma once

// Scheduled notifications on a desktop whose notification server shows only what it is sent now:
// the pending list lives here and each notification is posted when its moment comes. One wait runs
// for the earliest, never longer than a minute, so a suspended machine or a changed clock still
// fires on the wall-clock moment.

#include "platform/NotificationScheduler.hpp"

#include <QMap>
#include <memory>

namespace orvi {

class Clock;
class MainQueue;
class WorkItem;

class TimedNotificationScheduler final : public NotificationScheduler {
public:
    // All three must outlive the scheduler.
    TimedNotificationScheduler(Notifications &notifications, MainQueue &mainQueue, const Clock &clock);
    ~TimedNotificationScheduler() override;

    void pendingIdentifiers(std::function<void(const QStringList &)> done) override;
    void schedule(const ScheduledNotification &notification,
        std::function<void(std::optional<QString> error)> done) override;
    void remove(const QStringList &identifiers) override;

    static constexpr double longestWait = 60;

private:
    void rearm();
    void fireDue();

    Notifications &m_notifications;
    MainQueue &m_mainQueue;
    const Clock &m_clock;
    QMap<QString, ScheduledNotification> m_pending;
    std::unique_ptr<WorkItem> m_wait;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace orvi
