#include "platform/linux/ThreadWorkerQueue.hpp"

namespace orvi {

ThreadWorkerQueue::ThreadWorkerQueue(const QString &name)
{
    m_pool.setObjectName(name);
    m_pool.setMaxThreadCount(1);
    // The thread stays for the run: a press should not wait for one to start.
    m_pool.setExpiryTimeout(-1);
}

ThreadWorkerQueue::~ThreadWorkerQueue()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ThreadWorkerQueue::run(std::function<void()> job)
{
    m_pool.start(std::move(job));
}

} // namespace orvi
