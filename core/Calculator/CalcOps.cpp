/*
 * Arithmetic on calculator values that carry a dimension, an optional unit and a percent flag.
 * Every operation except negate refuses temperatures, checks dimensions, and returns either a
 * value or an error. Most results pass through finite(), which turns an infinite or NaN number
 * into the overflow error. Results keep the unit of the operand that has a dimension, and mixed
 * dimensions combine only as speed with time, or length with time or speed.
 */
#include "core/Calculator/CalcOps.hpp"

#include "core/Calculator/CalcCatalog.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
CalcError failure(CalcError::Kind kind)
{
    return CalcError::of(kind);
}

// The copy clears percentLiteral, so the result is never shown as a percentage.
CalcValue withNumber(const CalcValue &value, double number)
{
    return CalcValue {number, value.dim, value.unit, false};
}

bool isSpeedUnitShownInHours(const std::optional<CalcUnit> &unit)
{
    return unit == CalcCatalog::unit(u"km/h"_s) || unit == CalcCatalog::unit(u"mph"_s)
        || unit == CalcCatalog::unit(u"nos"_s);
}
} // namespace

CalcOps::Outcome CalcOps::finite(const CalcValue &value)
{
    if (!std::isfinite(value.number))
        return std::unexpected(failure(CalcError::Kind::overflow));
    return value;
}

CalcOps::Outcome CalcOps::add(const CalcValue &a, const CalcValue &b, bool subtract)
{
    const double sign = subtract ? -1 : 1;
    if (a.isTemperature() || b.isTemperature())
        return std::unexpected(failure(CalcError::Kind::temperatureOp));
    // A percentage on the right scales the left: 200 + 10% is 200 × 1.1 = 220, and 200 − 10% is
    // 180. Two percentages simply add.
    if (b.percentLiteral) {
        if (a.percentLiteral)
            return CalcValue::percentage(a.number + sign * b.number);
        return finite(withNumber(a, a.number * (1 + sign * b.number)));
    }
    if (a.hasDimension() || b.hasDimension()) {
        // Different dimensions fail. For the same dimension the stored numbers are added and the
        // left operand's unit is kept.
        if (a.dim != b.dim)
            return std::unexpected(CalcError::incompatible(a.dim, b.dim));
        return finite(withNumber(a, a.number + sign * b.number));
    }
    return finite(CalcValue::plain(a.number + sign * b.number));
}

CalcOps::Outcome CalcOps::multiply(const CalcValue &a, const CalcValue &b)
{
    if (a.isTemperature() || b.isTemperature())
        return std::unexpected(failure(CalcError::Kind::temperatureOp));
    const double product = a.number * b.number;
    // Two plain numbers give a plain product; a measure times a plain number keeps the measure's
    // dimension and unit.
    if (!a.hasDimension() && !b.hasDimension())
        return finite(CalcValue::plain(product));
    if (a.hasDimension() && b.hasDimension()) {
        const bool speedTimesTime = (a.dim == CalcDimension::speed && b.dim == CalcDimension::time)
            || (a.dim == CalcDimension::time && b.dim == CalcDimension::speed);
        if (!speedTimesTime)
            return std::unexpected(failure(CalcError::Kind::unsupportedMultiplication));
        // Speed times time gives a length, in the unit that CalcCatalog::lengthUnit pairs with the
        // speed's unit.
        const CalcValue &speed = a.dim == CalcDimension::speed ? a : b;
        return finite(CalcValue::measure(product, CalcCatalog::lengthUnit(speed.unit)));
    }
    return finite(withNumber(a.hasDimension() ? a : b, product));
}

CalcOps::Outcome CalcOps::divide(const CalcValue &a, const CalcValue &b)
{
    if (a.isTemperature() || b.isTemperature())
        return std::unexpected(failure(CalcError::Kind::temperatureOp));
    // A zero divisor is refused before dividing, whatever its dimension.
    if (b.number == 0)
        return std::unexpected(failure(CalcError::Kind::divisionByZero));
    const double quotient = a.number / b.number;
    if (!b.hasDimension())
        return finite(withNumber(a, quotient));
    // Two values of the same dimension cancel to a plain ratio.
    if (a.dim == b.dim)
        return finite(CalcValue::plain(quotient));
    if (a.dim == CalcDimension::length && b.dim == CalcDimension::time)
        return CalcValue::measure(quotient, CalcCatalog::speedUnit(a.unit));
    // Length divided by speed is a time, shown in hours for km/h, mph and nos and in seconds for
    // any other speed unit.
    if (a.dim == CalcDimension::length && b.dim == CalcDimension::speed) {
        const CalcUnit shownIn = *CalcCatalog::unit(isSpeedUnitShownInHours(b.unit) ? u"h"_s : u"s"_s);
        return CalcValue::measure(quotient, shownIn);
    }
    return std::unexpected(failure(CalcError::Kind::unsupportedDivision));
}

CalcOps::Outcome CalcOps::power(const CalcValue &a, const CalcValue &b)
{
    if (a.hasDimension() || b.hasDimension())
        return std::unexpected(failure(CalcError::Kind::powerNeedsNumbers));
    const double result = std::pow(a.number, b.number);
    // pow gives NaN for a negative base with a fractional exponent, as in (-8)^0.5; that case is
    // reported as the negative-root error.
    if (std::isnan(result))
        return std::unexpected(failure(CalcError::Kind::negativeSqrt));
    if (std::isinf(result))
        return std::unexpected(failure(CalcError::Kind::overflow));
    return CalcValue::plain(result);
}

CalcValue CalcOps::negate(const CalcValue &value)
{
    CalcValue out = value;
    // For a temperature with a unit, the new number is offset minus factor times the shown figure.
    // This negates the figure in the value's own unit rather than the stored number. Everything
    // else simply flips sign.
    if (value.isTemperature() && value.unit)
        out.number = value.unit->offset - value.unit->factor * value.unit->shown(value.number);
    else
        out.number = -value.number;
    return out;
}

} // namespace orvi
