/*
 * Lets a line through only when no earlier one passed within `interval` seconds.
 */
#include "core/Split/OrviLogThrottle.hpp"

namespace orvi {

bool OrviLogThrottle::shouldLog(double now)
{
    // With interval 5 and a last pass at 10, a call at 14 is refused and one at 15 passes and
    // becomes the new `last`.
    if (last && now - *last < interval)
        return false;
    last = now;
    return true;
}

} // namespace orvi
