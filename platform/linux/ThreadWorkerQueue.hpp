#pragma once

// A worker queue on one thread of its own: jobs run one at a time, in order. The destructor drops
// jobs not yet started and waits for the running one.

#include "platform/WorkerQueue.hpp"

#include <QThreadPool>

namespace orvi {

class ThreadWorkerQueue final : public WorkerQueue {
public:
    explicit ThreadWorkerQueue(const QString &name);
    ~ThreadWorkerQueue() override;
    void run(std::function<void()> job) override;

private:
    QThreadPool m_pool;
};

} // namespace orvi
