#include "core/Calculator/CalculatorKeypadLayout.hpp"

namespace orvi {

// Builds the grid once, as a function-local static. Each row's spans add up to six columns; in the
// last row, zero spans three and equals spans two.
const QList<QList<CalcKeyCell>> &CalculatorKeypadLayout::rows()
{
    using K = CalcKey::Kind;
    const auto digit = [](int n) { return CalcKeyCell {CalcKey::digitKey(n), 1}; };
    const auto key = [](K kind, int span = 1) { return CalcKeyCell {CalcKey::of(kind), span}; };
    static const QList<QList<CalcKeyCell>> layout {
        {digit(7), digit(8), digit(9), key(K::divide), key(K::openParen), key(K::closeParen)},
        {digit(4), digit(5), digit(6), key(K::multiply), key(K::percent), key(K::clear)},
        {digit(1), digit(2), digit(3), key(K::subtract), key(K::decimal), key(K::backspace)},
        {CalcKeyCell {CalcKey::digitKey(0), 3}, key(K::add), key(K::equals, 2)},
    };
    return layout;
}

} // namespace orvi
