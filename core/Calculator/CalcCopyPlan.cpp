/*
 * The selection wins even when a result exists; a missing or empty result means nothing is copied.
 */
#include "core/Calculator/CalcCopyPlan.hpp"

namespace orvi {

CalcCopyPlan CalcCopyPlan::decide(int selectionLength, const std::optional<QString> &resultText)
{
    if (selectionLength > 0)
        return {Kind::selection, {}};
    if (resultText && !resultText->isEmpty())
        return {Kind::result, *resultText};
    return {Kind::nothing, {}};
}

} // namespace orvi
