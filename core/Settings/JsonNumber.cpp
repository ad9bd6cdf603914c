#include "core/Settings/JsonNumber.hpp"

#include <QCborValue>
#include <cmath>

namespace orvi::JsonNumber {

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The parser keeps a whole number that fits 64 bits exactly; as a double, 2^63 − 1 and the
    // values just under it would round to 2^63 and look out of range.
    const QCborValue number = QCborValue::fromJsonValue(value);
    if (number.isInteger())
        return number.toInteger();
    const double d = number.toDouble();
    // 2^63 is exact as a double; every whole double below it and from -2^63 on fits.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(d);
}

} // namespace orvi::JsonNumber
