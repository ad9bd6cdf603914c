#pragma once

// A value of the calculator language: a plain number, a measure (a quantity in base units of its
// dimension, shown in one unit) or a percentage (its fraction, 15% is 0.15).
// A value has a unit exactly when its dimension is not `none`; a percentage has no dimension.

#include "core/Calculator/CalcUnit.hpp"

#include <optional>

namespace orvi {

struct CalcValue {
    double number = 0;
    CalcDimension dim = CalcDimension::none;
    std::optional<CalcUnit> unit;
    // Written with "%" (or converted to "%") and not yet consumed by an operation.
    bool percentLiteral = false;

    static CalcValue plain(double number)
    {
        return CalcValue {number, CalcDimension::none, std::nullopt, false};
    }
    static CalcValue percentage(double fraction)
    {
        return CalcValue {fraction, CalcDimension::none, std::nullopt, true};
    }
    // `base` in base units of the unit's dimension.
    static CalcValue measure(double base, const CalcUnit &unit)
    {
        return CalcValue {base, unit.dim, unit, false};
    }

    bool hasDimension() const { return dim != CalcDimension::none; }
    bool isTemperature() const { return dim == CalcDimension::temperature; }

    friend bool operator==(const CalcValue &, const CalcValue &) = default;
};

} // namespace orvi
