#include "core/Settings/JsonNumber.hpp"

#include <cmath>

namespace orvi::JsonNumber {

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // 2^63 is exact as a double; every whole double below it and from -2^63 on fits.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return value.toInteger();
}

} // namespace orvi::JsonNumber
