/*
 * Records requests in public lists and answers them through work posted to the main queue.
 * Callbacks therefore come only once the test runs that queue.
 */
#include "platform/sim/SimNotificationScheduler.hpp"

namespace orvi {

void SimNotificationScheduler::pendingIdentifiers(std::function<void(const QStringList &)> done)
{
    ++listings;
    // The identifiers are captured now, so later schedules or removals do not change this answer.
    m_mainQueue.post([done = std::move(done), ids = pending.keys()] { done(ids); });
}

void SimNotificationScheduler::schedule(
    const ScheduledNotification &notification, std::function<void(std::optional<QString> error)> done)
{
    // While refusal is set, the request is neither recorded nor pending, and done receives that
    // text.
    const std::optional<QString> error = refusal;
    if (!error) {
        scheduled.append(notification);
        pending.insert(notification.identifier, notification);
    }
    m_mainQueue.post([done = std::move(done), error] { done(error); });
}

void SimNotificationScheduler::remove(const QStringList &identifiers)
{
    for (const QString &id : identifiers) {
        removed.append(id);
        pending.remove(id);
    }
}

bool SimNotificationScheduler::fire(const QString &identifier, std::optional<QString> error)
{
    // Removed before the callback runs, so a second fire of the same identifier returns false.
    if (!pending.remove(identifier))
        return false;
    if (onFired)
        onFired(identifier, error);
    return true;
}

} // namespace orvi
