/*
 * Counts consecutive readings that disagree with the stable state, and any agreeing reading clears
 * the count. The confirmReads-th disagreement in a row flips the state, and confirmReads is at
 * least 1.
 */
#include "core/Shell/MissionControlHysteresis.hpp"

#include <algorithm>

namespace orvi {

MissionControlHysteresis::MissionControlHysteresis(bool initial, int confirmReads)
    : stable(initial)
    , confirmReads(std::max(confirmReads, 1))
{
}

std::optional<bool> MissionControlHysteresis::feed(bool active)
{
    if (active == stable) {
        streak = 0;
        return std::nullopt;
    }
    if (++streak < confirmReads)
        return std::nullopt;
    stable = active;
    streak = 0;
    return active;
}

void MissionControlHysteresis::reset(bool to)
{
    stable = to;
    streak = 0;
}

} // namespace orvi
