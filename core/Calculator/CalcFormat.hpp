#pragma once

// Numbers written for the calculator's reader: decimal comma, no thousands grouping, about ten
// significant digits, a compact scientific form at the extremes; and seconds spelled as
// days, hours, minutes and seconds. Never through the process locale.

#include <QString>
#include <optional>

namespace orvi::CalcFormat {

// "51", "0,3333333333", "1,23456789e16"; zero, infinities and NaN are "0".
QString number(double x);

// "1 d 1 h 1 min 1 s" for a whole number of seconds from 60 up to 10^9; nothing otherwise.
std::optional<QString> compositeTime(double seconds);

} // namespace orvi::CalcFormat
