#pragma once

// The arrangement of the keypad: four rows on a grid of six columns.

#include "core/Calculator/CalcKey.hpp"

#include <QList>

namespace orvi {

struct CalcKeyCell {
    CalcKey key;
    // Columns the key takes.
    int span = 1;

    friend bool operator==(const CalcKeyCell &, const CalcKeyCell &) = default;
};

namespace CalculatorKeypadLayout {

inline constexpr int columns = 6;

const QList<QList<CalcKeyCell>> &rows();

} // namespace CalculatorKeypadLayout

} // namespace orvi
