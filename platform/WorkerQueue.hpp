#pragma once

// Work that may wait on another program, run off the main thread one job at a time in the order
// given. A job hands its result back through the MainQueue.

#include <functional>

namespace orvi {

class WorkerQueue {
public:
    virtual ~WorkerQueue() = default;
    virtual void run(std::function<void()> job) = 0;
};

} // namespace orvi
