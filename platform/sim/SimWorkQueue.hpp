#pragma once

// A work queue that runs each step at once, on the caller's thread: tests see its effects
// without waiting.

#include "platform/WorkQueue.hpp"

namespace orvi {

class SimWorkQueue final : public WorkQueue {
public:
    void async(std::function<void()> fn) override { fn(); }
    void sync(std::function<void()> fn) override { fn(); }
};

} // namespace orvi
