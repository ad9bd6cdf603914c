#pragma once

// The outcome of evaluating one expression: a formatted result, the sentence of a failure, or
// nothing typed.

#include <QString>
#include <optional>

namespace orvi {

struct CalcResult {
    // As shown and copied ("3,25 h", "15%", "51").
    QString text;
    // A second line, always starting with "= " ("= 3 h 15 min", "= 0,15").
    std::optional<QString> detail;
    // The number shown in `text`, in the unit of `unitSymbol`; a percentage's fraction.
    double value = 0;
    // The unit shown, "%" for a percentage; none for plain numbers.
    std::optional<QString> unitSymbol;

    friend bool operator==(const CalcResult &, const CalcResult &) = default;
};

struct CalcOutcome {
    enum class Kind { value, failure, empty };

    Kind kind = Kind::empty;
    // Set for `value`.
    CalcResult result;
    // The sentence to show, for `failure`.
    QString failure;

    static CalcOutcome ofValue(const CalcResult &result) { return {Kind::value, result, {}}; }
    static CalcOutcome ofFailure(const QString &sentence) { return {Kind::failure, {}, sentence}; }
    static CalcOutcome empty() { return {}; }

    bool isValue() const { return kind == Kind::value; }
    // The result text of a value, nothing otherwise.
    std::optional<QString> resultText() const
    {
        return isValue() ? std::optional<QString>(result.text) : std::nullopt;
    }

    friend bool operator==(const CalcOutcome &, const CalcOutcome &) = default;
};

} // namespace orvi
