#pragma once

// The time: the wall clock (UTC) and the time since the machine started (never goes back).

#include <QDateTime>

namespace orvi {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Seconds on a monotonic clock.
    virtual double uptime() const = 0;
};

} // namespace orvi
