#pragma once

// A serial work queue on one thread of its own pool.

#include "platform/WorkQueue.hpp"

#include <QThreadPool>

namespace orvi {

class ThreadWorkQueue final : public WorkQueue {
public:
    ThreadWorkQueue();
    // Waits for the steps already queued.
    ~ThreadWorkQueue() override;

    void async(std::function<void()> fn) override;
    void sync(std::function<void()> fn) override;

private:
    QThreadPool m_pool;
};

} // namespace orvi
