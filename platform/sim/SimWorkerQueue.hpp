#pragma once

// A worker queue the test drains by hand, so that answers can be held back, reordered against
// new presses, or let through one by one.

#include "platform/WorkerQueue.hpp"

#include <deque>

namespace orvi {

class SimWorkerQueue final : public WorkerQueue {
public:
    void run(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }

    // Runs the oldest job; false when there was none.
    bool runNext()
    {
        if (m_jobs.empty())
            return false;
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        job();
        return true;
    }
    void runAll()
    {
        while (runNext()) { }
    }
    int pendingCount() const { return int(m_jobs.size()); }

private:
    std::deque<std::function<void()>> m_jobs;
};

} // namespace orvi
