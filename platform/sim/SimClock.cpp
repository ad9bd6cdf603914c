/*
 * Wall time is a UTC start plus an offset in seconds, rounded to whole milliseconds when read.
 */
#include "platform/sim/SimClock.hpp"

#include <cmath>

namespace orvi {

SimClock::SimClock(QDateTime start)
    : m_start(start.toUTC())
{
}

QDateTime SimClock::now() const
{
    return m_start.addMSecs(static_cast<qint64>(std::llround(m_wallOffset * 1000)));
}

void SimClock::advance(double seconds)
{
    // Zero, negative and NaN steps are all ignored, since !(seconds > 0) is true for each.
    if (!(seconds > 0))
        return;
    m_wallOffset += seconds;
    m_uptime += seconds;
}

} // namespace orvi
