#pragma once

// The main queue of the running Qt event loop.

#include "platform/MainQueue.hpp"

#include <QObject>

namespace orvi {

class QtMainQueue final : public MainQueue {
public:
    // `context` bounds the lifetime of scheduled work: nothing runs after it is destroyed.
    explicit QtMainQueue(QObject *context)
        : m_context(context)
    {
    }
    void post(std::function<void()> fn) override;
    WorkItem after(double seconds, std::function<void()> fn) override;

private:
    QObject *m_context;
};

} // namespace orvi
