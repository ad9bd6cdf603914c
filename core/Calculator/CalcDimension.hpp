#pragma once

// The measurable kinds of quantity of the calculator language; `none` is a plain number.

#include <QString>
#include <optional>

namespace orvi {

enum class CalcDimension { none, length, mass, volume, time, temperature, data, speed };

namespace CalcDimensions {
QString rawValue(CalcDimension dimension);
std::optional<CalcDimension> fromRaw(const QString &raw);
// The name used inside error sentences ("comprimento", "número puro").
QString nameWithArticle(CalcDimension dimension);
} // namespace CalcDimensions

} // namespace orvi
