#pragma once

// How each keypad key edits the expression and its selection.

#include "core/Calculator/CalcEditState.hpp"
#include "core/Calculator/CalcKey.hpp"

namespace orvi {

struct CalcKeyResult {
    CalcEditState state;
    // The key asks to confirm the expression (the model records it in the history).
    bool confirms = false;

    friend bool operator==(const CalcKeyResult &, const CalcKeyResult &) = default;
};

namespace CalculatorKeypad {

CalcKeyResult apply(const CalcKey &key, const CalcEditState &state);

// `text` in place of the selection, the caret right after it.
CalcEditState insert(const QString &text, const CalcEditState &state);

} // namespace CalculatorKeypad

} // namespace orvi
