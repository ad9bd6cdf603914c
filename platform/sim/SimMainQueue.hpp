#pragma once

// A main queue driven by the test: posted work and due delayed steps run only when the test
// calls runPending() or advance(), in the order of their due time and then of scheduling.

#include "platform/MainQueue.hpp"
#include "platform/sim/SimClock.hpp"

#include <vector>

namespace orvi {

class SimMainQueue final : public MainQueue {
public:
    explicit SimMainQueue(SimClock &clock)
        : m_clock(clock)
    {
    }

    void post(std::function<void()> fn) override;
    WorkItem after(double seconds, std::function<void()> fn) override;

    // Runs everything due now, including work that this work posts.
    void runPending();
    // Moves the clock forward, running each step when its time comes.
    void advance(double seconds);
    // Steps scheduled and not yet run nor cancelled.
    int pendingCount() const;

private:
    struct Entry {
        double due;
        quint64 order;
        WorkItem item;
        std::function<void()> fn;
    };
    bool runNextDue(double until);

    SimClock &m_clock;
    std::vector<Entry> m_entries;
    quint64 m_nextOrder = 0;
};

} // namespace orvi
