#pragma once

// One serial queue of background work (file input and output): steps run one after the other,
// in the order given, off the main thread. `sync` waits until its step, and all before it, ran.

#include <functional>

namespace orvi {

class WorkQueue {
public:
    virtual ~WorkQueue() = default;
    virtual void async(std::function<void()> fn) = 0;
    virtual void sync(std::function<void()> fn) = 0;
};

} // namespace orvi
