#pragma once

// What a run of digits with dots and commas means: Brazilian notation (decimal comma, dots
// between thousands) and English notation, wherever the two cannot be confused.

#include <QStringView>
#include <optional>

namespace orvi::CalcNumberParser {

// The value of a number literal, or nothing when its separators are malformed or ambiguous.
std::optional<double> parse(QStringView literal);

} // namespace orvi::CalcNumberParser
