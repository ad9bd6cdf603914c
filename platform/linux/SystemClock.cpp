/*
 * Uptime as fractional seconds from CLOCK_MONOTONIC, unaffected by changes to the wall clock.
 */
#include "platform/linux/SystemClock.hpp"

#include <time.h>

namespace orvi {

double SystemClock::uptime() const
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace orvi
