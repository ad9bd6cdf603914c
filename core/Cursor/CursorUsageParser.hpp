#pragma once

// Reads the usage endpoint's answer field by field: a missing or odd field is only absent, and the
// body as a whole is refused only when it is too large, not JSON, not an object, or says nothing
// known.

#include "core/Cursor/CursorUsage.hpp"

#include <QByteArray>
#include <QJsonValue>

namespace orvi {

namespace CursorUsageParser {
inline constexpr qsizetype maxBytes = 262'144;

CursorReadOutcome parse(const QByteArray &body);

// A JSON number, or a string holding a whole C-locale decimal number; finite only.
std::optional<double> number(const QJsonValue &value);
// RFC 3339 (with or without fractional seconds) or seconds/milliseconds since 1970 in 2000…2100.
std::optional<QDateTime> date(const QJsonValue &value);
} // namespace CursorUsageParser

namespace CursorResponseClassifier {
// 200 is read; 401 and 403 are an expired session; any other status fails with it.
CursorReadOutcome classify(int status, const QByteArray &body);
} // namespace CursorResponseClassifier

} // namespace orvi
