#pragma once

// The usage card's lines and the small texts around it. The current time and the time zone of the
// user's calendar are always given, so every text follows a fixed clock.

#include "core/Cursor/CursorUsage.hpp"

#include <QStringList>
#include <QTimeZone>

namespace orvi::CursorUsageFormatter {

// A whole number below one billion as an integer, anything else with one decimal point.
QString number(double value);
// 0 to 999, rounded half away from zero, with "%".
QString percent(double value);
// "US$ 12.34".
QString dollars(double cents);
// "05/03": day and month in the calendar's time zone.
QString dayMonth(const QDateTime &date, const QTimeZone &calendar);
QStringList lines(const CursorUsage &usage, const QDateTime &now, const QTimeZone &calendar);
// Counts calendar days between the starts of the two days.
std::optional<QString> resetLine(
    const std::optional<QDateTime> &end, const QDateTime &now, const QTimeZone &calendar);
QString lastRead(const std::optional<QDateTime> &readAt, const QDateTime &now);
QString unreadableTitle(const CursorReadFailure &failure);

} // namespace orvi::CursorUsageFormatter
