#pragma once

// One unit of the calculator: how many base units of its dimension one of it is worth, and the
// offset that the two non-kelvin temperatures add after scaling.

#include "core/Calculator/CalcDimension.hpp"

#include <QString>

namespace orvi {

struct CalcUnit {
    QString symbol;
    CalcDimension dim = CalcDimension::none;
    double factor = 1;
    double offset = 0;

    // An amount typed in this unit, as base units.
    double stored(double shown) const { return shown * factor + offset; }
    // A quantity in base units, as written in this unit.
    double shown(double base) const { return (base - offset) / factor; }

    friend bool operator==(const CalcUnit &, const CalcUnit &) = default;
};

} // namespace orvi
