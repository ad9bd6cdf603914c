#pragma once

// The nine built-in functions of the calculator language.

#include "core/Calculator/CalcError.hpp"
#include "core/Calculator/CalcValue.hpp"

#include <QList>
#include <QSet>
#include <expected>

namespace orvi::CalcFunctions {

// "sqrt", "raiz", "round", "pow", "abs", "floor", "ceil", "piso", "teto".
const QSet<QString> &names();

// `name` is the normalized word ("RAIZ" arrives as "raiz").
std::expected<CalcValue, CalcError> apply(const QString &name, const QList<CalcValue> &arguments);

} // namespace orvi::CalcFunctions
