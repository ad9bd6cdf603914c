#pragma once

// What split screen's parts share: their log lines (category "split"), and window work run on the
// worker, never on the main thread, whose answer comes back on the main thread.

#include "core/Split/SplitDragMachine.hpp"
#include "platform/MainQueue.hpp"
#include "platform/SystemLog.hpp"
#include "platform/WindowAccess.hpp"
#include "platform/WorkerQueue.hpp"

#include <functional>
#include <memory>

namespace orvi::SplitWork {

inline void log(SystemLog &systemLog, SplitLogLevel level, const QString &text)
{
    const SystemLogLevel system = level == SplitLogLevel::debug ? SystemLogLevel::debug
        : level == SplitLogLevel::error                         ? SystemLogLevel::error
                                                                : SystemLogLevel::info;
    systemLog.write(system, QStringLiteral("split"), text);
}

inline QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Runs `job` on the worker and `done` with its result on the main thread, unless `alive`'s owner
// is gone by then.
template <typename Result>
void run(WorkerQueue &worker, MainQueue &queue, WindowAccess &access, std::weak_ptr<bool> alive,
    std::function<Result(WindowAccess &)> job, std::function<void(Result)> done)
{
    worker.run([job = std::move(job), done = std::move(done), &access, &queue, alive = std::move(alive)] {
        Result result = job(access);
        queue.post([done, alive, result = std::move(result)] {
            if (alive.lock())
                done(result);
        });
    });
}

} // namespace orvi::SplitWork
