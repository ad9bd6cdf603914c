/*
 * Keeps scheduled work in an unsorted vector, each entry stamped with a due time on the simulated
 * clock and a sequence number. Each run drops cancelled entries and picks the earliest due one,
 * breaking ties by sequence. It moves the clock to that time and then runs the entry.
 */
#include "platform/sim/SimMainQueue.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

void SimMainQueue::post(std::function<void()> fn)
{
    after(0, std::move(fn));
}

WorkItem SimMainQueue::after(double seconds, std::function<void()> fn)
{
    // NaN, infinite or negative delays become zero, so they run like post().
    const double delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    WorkItem item = WorkItem::make();
    m_entries.push_back({m_clock.uptime() + delay, m_nextOrder++, item, std::move(fn)});
    return item;
}

bool SimMainQueue::runNextDue(double until)
{
    std::erase_if(m_entries, [](const Entry &e) { return e.item.isCancelled(); });
    auto next = std::min_element(m_entries.begin(), m_entries.end(),
        [](const Entry &a, const Entry &b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    if (next == m_entries.end() || next->due > until)
        return false;
    Entry entry = std::move(*next);
    m_entries.erase(next);
    // The clock never goes back: an overdue entry runs at the current time.
    if (entry.due > m_clock.uptime())
        m_clock.advance(entry.due - m_clock.uptime());
    entry.item.cancel(); // ran: a later cancel() is a no-op and the item reads as done
    entry.fn();
    return true;
}

void SimMainQueue::runPending()
{
    while (runNextDue(m_clock.uptime())) { }
}

void SimMainQueue::advance(double seconds)
{
    const double target = m_clock.uptime() + (seconds > 0 ? seconds : 0);
    while (runNextDue(target)) { }
    // The clock still reaches the target when nothing is due there: advance(5) with one step due
    // at 2 runs it at 2 and ends at 5.
    if (target > m_clock.uptime())
        m_clock.advance(target - m_clock.uptime());
}

int SimMainQueue::pendingCount() const
{
    return static_cast<int>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.item.isCancelled(); }));
}

} // namespace orvi
