#pragma once

// A moment written relative to now, short and in Brazilian Portuguese: "há 5 min", "em 2 h".

#include <QDateTime>
#include <QString>

namespace orvi::RelativeDate {

// Seconds, minutes, hours, days, weeks, months (30 days) and years (365 days), in the largest unit
// that fits, rounded down; "agora" within a second.
QString shortText(const QDateTime &date, const QDateTime &now);

} // namespace orvi::RelativeDate
