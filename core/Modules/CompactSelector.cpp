/*
 * Picks the module for the closed notch from the candidates offered, by priority alone.
 */
#include "core/Modules/CompactSelector.hpp"

namespace orvi::CompactSelector {

std::optional<Candidate> pick(const QList<Candidate> &candidates)
{
    if (candidates.isEmpty())
        return std::nullopt;
    // Only a strictly higher priority replaces the current best, so the earliest candidate wins a
    // tie; e.g. priorities 2, 5, 5 pick the second.
    const Candidate *best = &candidates.front();
    for (const Candidate &c : candidates)
        if (c.second.priority > best->second.priority)
            best = &c;
    return *best;
}

} // namespace orvi::CompactSelector
