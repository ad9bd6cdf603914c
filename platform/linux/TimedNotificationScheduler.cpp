/*
 * Holds pending notifications by identifier and keeps one main-queue wait armed for the earliest
 * of them. schedule and remove edit the map and rearm. When the wait ends, fireDue posts every due
 * notification in fire-date order and rearms for the rest. Results reach callers through the main
 * queue, never inside the call.
 */
#include "platform/linux/TimedNotificationScheduler.hpp"

#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

TimedNotificationScheduler::TimedNotificationScheduler(
    Notifications &notifications, MainQueue &mainQueue, const Clock &clock)
    : m_notifications(notifications)
    , m_mainQueue(mainQueue)
    , m_clock(clock)
    , m_wait(std::make_unique<WorkItem>())
{
}

TimedNotificationScheduler::~TimedNotificationScheduler()
{
    m_wait->cancel();
}

void TimedNotificationScheduler::pendingIdentifiers(std::function<void(const QStringList &)> done)
{
    // The identifiers are captured now, in QMap's key order, so the list reflects the moment of
    // the call.
    m_mainQueue.post([done = std::move(done), ids = m_pending.keys()] { done(ids); });
}

void TimedNotificationScheduler::schedule(
    const ScheduledNotification &notification, std::function<void(std::optional<QString> error)> done)
{
    std::optional<QString> error;
    if (notification.identifier.isEmpty() || !notification.fireDate.isValid())
        error = u"pedido inválido"_s;
    else if (!m_notifications.isAvailable())
        error = u"serviço de notificações indisponível"_s;
    if (!error) {
        // An existing identifier is replaced, so scheduling it again moves its moment.
        m_pending.insert(notification.identifier, notification);
        rearm();
    }
    m_mainQueue.post([done = std::move(done), error] { done(error); });
}

void TimedNotificationScheduler::remove(const QStringList &identifiers)
{
    bool changed = false;
    for (const QString &id : identifiers)
        changed = m_pending.remove(id) > 0 || changed;
    if (changed)
        rearm();
}

void TimedNotificationScheduler::rearm()
{
    m_wait->cancel();
    if (m_pending.isEmpty())
        return;
    const auto earliest = std::min_element(m_pending.cbegin(), m_pending.cend(),
        [](const auto &a, const auto &b) { return a.fireDate < b.fireDate; });
    // A date already past gives a negative wait, clamped to 0, so it fires at once. A date a day
    // away waits only longestWait, after which fireDue finds nothing due and rearms.
    const double seconds = double(m_clock.now().msecsTo(earliest->fireDate)) / 1000.0;
    *m_wait = m_mainQueue.after(std::clamp(seconds, 0.0, longestWait), [this] { fireDue(); });
}

void TimedNotificationScheduler::fireDue()
{
    const QDateTime now = m_clock.now();
    QList<ScheduledNotification> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->fireDate <= now) {
            due.append(*it);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(
        due.begin(), due.end(), [](const ScheduledNotification &a, const ScheduledNotification &b) {
            return a.fireDate < b.fireDate;
        });
    // Post results may come back after the scheduler is gone; the weak pointer expires with
    // m_alive, so they are then dropped instead of touching this.
    const std::weak_ptr<int> alive = m_alive;
    for (const ScheduledNotification &notification : std::as_const(due)) {
        m_notifications.post(
            notification.request, [this, alive, id = notification.identifier](std::optional<QString> error) {
                if (!alive.expired() && onFired)
                    onFired(id, error);
            });
    }
    rearm();
}

} // namespace orvi
