#pragma once

// Whole numbers read from JSON settings documents.

#include <QJsonValue>
#include <optional>

namespace orvi::JsonNumber {

// The number when the value is a JSON number that is whole and fits a qint64; none otherwise
// (a text, a fraction, a value too large).
std::optional<qint64> wholeNumber(const QJsonValue &value);

} // namespace orvi::JsonNumber
