#pragma once

// Work run later on the main thread: now (post) or after a delay (after). Every delay in Orvi
// goes through here so that tests advance time instead of sleeping.

#include <functional>
#include <memory>

namespace orvi {

// A scheduled step that can be called off. Copies share one step; cancelling any copy cancels it.
class WorkItem {
public:
    WorkItem() = default;
    void cancel()
    {
        if (m_cancelled)
            *m_cancelled = true;
    }
    bool isCancelled() const { return !m_cancelled || *m_cancelled; }
    bool isValid() const { return m_cancelled != nullptr; }

    static WorkItem make() { return WorkItem(std::make_shared<bool>(false)); }

private:
    explicit WorkItem(std::shared_ptr<bool> flag)
        : m_cancelled(std::move(flag))
    {
    }
    std::shared_ptr<bool> m_cancelled;
};

class MainQueue {
public:
    virtual ~MainQueue() = default;
    // Runs `fn` on a later turn of the main loop, after work already posted.
    virtual void post(std::function<void()> fn) = 0;
    // Runs `fn` once `seconds` have passed (negative or non-finite counts as 0), unless cancelled.
    virtual WorkItem after(double seconds, std::function<void()> fn) = 0;
};

} // namespace orvi
