/*
 * Keeps successful results newest first, capped at a limit of at least one. A result identical to
 * the current newest entry is skipped, and each new entry takes the next identifier.
 */
#include "core/Calculator/CalcHistory.hpp"

#include <algorithm>

namespace orvi {

CalcHistory CalcHistory::withLimit(int limit)
{
    CalcHistory history;
    history.limit = std::max(limit, 1);
    return history;
}

bool CalcHistory::record(const QString &expression, const CalcOutcome &outcome)
{
    if (!outcome.isValue())
        return false;
    const QString trimmed = expression.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Only the newest entry is compared, so repeating an older calculation adds it again.
    if (!entries.isEmpty() && entries.first().expression == trimmed
        && entries.first().result == outcome.result.text)
        return false;
    entries.prepend({nextID, trimmed, outcome.result.text});
    ++nextID;
    // The oldest entries are dropped after the prepend, so the new one always stays.
    while (entries.size() > limit)
        entries.removeLast();
    return true;
}

void CalcHistory::clear()
{
    entries.clear();
}

} // namespace orvi
