#include "platform/linux/ThreadWorkQueue.hpp"

#include <QSemaphore>

namespace orvi {

ThreadWorkQueue::ThreadWorkQueue()
{
    // One thread: the steps never overlap and keep their order.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

ThreadWorkQueue::~ThreadWorkQueue()
{
    m_pool.waitForDone();
}

void ThreadWorkQueue::async(std::function<void()> fn)
{
    m_pool.start(std::move(fn));
}

void ThreadWorkQueue::sync(std::function<void()> fn)
{
    QSemaphore done;
    m_pool.start([&] {
        fn();
        done.release();
    });
    done.acquire();
}

} // namespace orvi
