/*
 * Runs functions on the event loop of a context object, at once or after a delay clamped to
 * between 0 and one year. A delayed call returns a WorkItem whose cancellation stops it.
 */
#include "platform/linux/QtMainQueue.hpp"

#include <QTimer>
#include <chrono>
#include <cmath>

namespace orvi {

void QtMainQueue::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(m_context, std::move(fn), Qt::QueuedConnection);
}

WorkItem QtMainQueue::after(double seconds, std::function<void()> fn)
{
    // Clamp before converting: a huge or non-finite delay must not overflow the milliseconds.
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0 * 365) : 0.0;
    const auto ms = std::chrono::milliseconds(std::llround(clamped * 1000));
    WorkItem item = WorkItem::make();
    QTimer::singleShot(ms, Qt::PreciseTimer, m_context, [item, fn = std::move(fn)]() mutable {
        if (item.isCancelled())
            return;
        // The item is marked cancelled once it has run.
        item.cancel();
        fn();
    });
    return item;
}

} // namespace orvi
