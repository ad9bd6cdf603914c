#pragma once

// What Copy in the calculator's field copies: the selection when there is one, else the result.

#include <QString>
#include <optional>

namespace orvi {

struct CalcCopyPlan {
    enum class Kind { result, selection, nothing };

    Kind kind = Kind::nothing;
    // The text to copy, for `result`.
    QString text;

    static CalcCopyPlan decide(int selectionLength, const std::optional<QString> &resultText);

    friend bool operator==(const CalcCopyPlan &, const CalcCopyPlan &) = default;
};

} // namespace orvi
