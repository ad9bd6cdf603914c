#pragma once

// The desktop's clipboard manager: the program that keeps what is on the clipboard once the
// program that put it there has ended.

#include <functional>

namespace orvi {

class ClipboardManager {
public:
    virtual ~ClipboardManager() = default;
    // Asks the manager to take what Orvi has put on the clipboard now. `done` answers on the main
    // thread, once: true when the manager has taken it; false when no manager runs, it refused, or
    // it gave no answer within a bounded time.
    virtual void handOver(std::function<void(bool taken)> done) = 0;
};

} // namespace orvi
