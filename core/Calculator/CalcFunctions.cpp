#include "core/Calculator/CalcFunctions.hpp"

#include "core/Calculator/CalcOps.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using Outcome = std::expected<CalcValue, CalcError>;

// How close a value must be to a whole number (or to a half, for rounding) to count as that
// mark: a few units in the last place at the mark's scale, which is all that binary rounding
// leaves (0,29 m is 28,999999999999996 cm, one unit below 29). Anything farther is a real
// fraction: floor(999999,9999) stays below 1000000.
constexpr double snapUnitsInLastPlace = 4;
constexpr int maxRoundPlaces = 12;

double snappedTo(double value, double mark)
{
    if (mark == 0)
        return value;
    const double magnitude = std::fabs(mark);
    const double unitInLastPlace = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    return std::fabs(value - mark) <= snapUnitsInLastPlace * unitInLastPlace ? mark : value;
}

double snappedToWhole(double value)
{
    return snappedTo(value, std::round(value));
}

// Rounding turns at the halves, so a value that binary left just below one is lifted onto it.
double roundedHalfAwayFromZero(double value)
{
    constexpr double wholeFrom = 0x1p52; // every double this large is whole
    if (std::fabs(value) >= wholeFrom)
        return value;
    return std::round(snappedTo(value, std::round(value * 2) / 2));
}

// Applies `whole` to what the user sees (the figure shown with "%", the value in the measure's
// unit, or the plain number) at `scale` and stores the answer back the same way. A figure too
// large to scale already has no digits at that place and stays as it is.
Outcome onShownValue(const CalcValue &value, double scale, double (*whole)(double))
{
    const bool measure = value.hasDimension() && value.unit;
    double shown = value.number;
    if (value.percentLiteral)
        shown = 100 * value.number;
    else if (measure)
        shown = value.unit->shown(value.number);
    const double scaled = scale * shown;
    const double result = std::isfinite(scaled) ? whole(scaled) / scale : shown;
    if (value.percentLiteral)
        return CalcValue::percentage(result / 100);
    if (measure)
        return CalcOps::finite(CalcValue::measure(value.unit->stored(result), *value.unit));
    return CalcOps::finite(CalcValue::plain(result));
}

Outcome squareRoot(const CalcValue &value)
{
    if (value.hasDimension() || value.percentLiteral)
        return std::unexpected(CalcError::of(CalcError::Kind::powerNeedsNumbers));
    if (value.number < 0)
        return std::unexpected(CalcError::of(CalcError::Kind::negativeSqrt));
    return CalcValue::plain(std::sqrt(value.number));
}

Outcome absolute(const CalcValue &value)
{
    if (value.percentLiteral)
        return CalcValue::percentage(std::fabs(value.number));
    return onShownValue(value, 1, [](double x) { return std::fabs(x); });
}

Outcome rounded(const QString &name, const QList<CalcValue> &arguments)
{
    int places = 0;
    if (arguments.size() == 2) {
        const CalcValue &digits = arguments[1];
        const double d = digits.number;
        if (digits.hasDimension() || digits.percentLiteral || !(d >= 0 && d <= maxRoundPlaces)
            || d != std::floor(d))
            return std::unexpected(CalcError::needsInteger(name));
        places = int(d);
    }
    return onShownValue(arguments[0], std::pow(10.0, places), roundedHalfAwayFromZero);
}
} // namespace

const QSet<QString> &CalcFunctions::names()
{
    static const QSet<QString> functions {
        u"sqrt"_s, u"raiz"_s, u"round"_s, u"pow"_s, u"abs"_s, u"floor"_s, u"ceil"_s, u"piso"_s, u"teto"_s};
    return functions;
}

std::expected<CalcValue, CalcError> CalcFunctions::apply(
    const QString &name, const QList<CalcValue> &arguments)
{
    const auto expecting = [&](int count) -> std::optional<CalcError> {
        if (arguments.size() != count)
            return CalcError::badArguments(name, count);
        return std::nullopt;
    };

    if (name == u"sqrt" || name == u"raiz") {
        if (auto error = expecting(1))
            return std::unexpected(*error);
        return squareRoot(arguments[0]);
    }
    if (name == u"pow") {
        if (auto error = expecting(2))
            return std::unexpected(*error);
        return CalcOps::power(arguments[0], arguments[1]);
    }
    if (name == u"abs") {
        if (auto error = expecting(1))
            return std::unexpected(*error);
        return absolute(arguments[0]);
    }
    if (name == u"floor" || name == u"piso") {
        if (auto error = expecting(1))
            return std::unexpected(*error);
        return onShownValue(arguments[0], 1, [](double x) { return std::floor(snappedToWhole(x)); });
    }
    if (name == u"ceil" || name == u"teto") {
        if (auto error = expecting(1))
            return std::unexpected(*error);
        return onShownValue(arguments[0], 1, [](double x) { return std::ceil(snappedToWhole(x)); });
    }
    if (name == u"round") {
        if (arguments.size() != 1 && arguments.size() != 2)
            return std::unexpected(CalcError::badArguments(name, 2));
        return rounded(name, arguments);
    }
    return std::unexpected(CalcError::unknownName(name));
}

} // namespace orvi
