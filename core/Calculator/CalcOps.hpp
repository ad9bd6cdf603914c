#pragma once

// How the calculator's operators combine values, including the percentage rules that make
// "340 + 15%" add fifteen per cent.

#include "core/Calculator/CalcError.hpp"
#include "core/Calculator/CalcValue.hpp"

#include <expected>

namespace orvi::CalcOps {

using Outcome = std::expected<CalcValue, CalcError>;

Outcome add(const CalcValue &a, const CalcValue &b, bool subtract);
Outcome multiply(const CalcValue &a, const CalcValue &b);
Outcome divide(const CalcValue &a, const CalcValue &b);
Outcome power(const CalcValue &a, const CalcValue &b);
// A temperature negates its shown value ("-5 C" is minus five degrees Celsius).
CalcValue negate(const CalcValue &value);

// The value itself, or `overflow` when its number is infinite or not a number.
Outcome finite(const CalcValue &value);

} // namespace orvi::CalcOps
