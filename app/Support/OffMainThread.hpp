#pragma once

// Where work on outside data runs (decoding an answer, matching it, reading and writing its cache):
// on a worker, its result handed back through the main queue; or, with no worker given, at once on
// the caller's thread (tests that want no worker, composition without one).

#include "platform/MainQueue.hpp"
#include "platform/WorkerQueue.hpp"

#include <utility>

namespace orvi {

class OffMainThread {
public:
    // Everything at once, on the caller's thread.
    OffMainThread() = default;
    // Both must outlive every job handed to the worker.
    OffMainThread(WorkerQueue &worker, MainQueue &mainQueue)
        : m_worker(&worker)
        , m_main(&mainQueue)
    {
    }

    // `work` runs on the worker and may hold only values; `then(result)` runs on the main thread
    // later, and must itself drop a result that came too late.
    template <typename Work, typename Then> void run(Work work, Then then) const
    {
        if (!m_worker)
            return then(work());
        m_worker->run([work = std::move(work), then = std::move(then), main = m_main]() mutable {
            main->post([result = work(), then = std::move(then)]() mutable { then(std::move(result)); });
        });
    }

    // `work` on the worker, with nothing to hand back.
    template <typename Work> void run(Work work) const
    {
        if (!m_worker)
            return work();
        m_worker->run(std::move(work));
    }

private:
    WorkerQueue *m_worker = nullptr;
    MainQueue *m_main = nullptr;
};

} // namespace orvi
