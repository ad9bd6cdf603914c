/*
 * Wall-clock time in UTC from Qt, and monotonic uptime for intervals.
 */
#pragma once

#include "platform/Clock.hpp"

namespace orvi {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    double uptime() const override;
};

} // namespace orvi
