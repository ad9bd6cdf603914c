#pragma once

// The user's calendar as far as the agenda needs it: the time zone in which times are shown. The
// platform supplies it; nothing in the core reads the process's own zone.

#include <QDateTime>
#include <QTimeZone>

namespace orvi {

struct AgendaCalendar {
    QTimeZone timeZone = QTimeZone::utc();

    // "HH:mm" of the moment in this calendar's zone.
    QString clockText(const QDateTime &moment) const;
    // A row's time line: "09:05 · em 5 min".
    QString timeLine(const QDateTime &start, const QDateTime &now) const;

    friend bool operator==(const AgendaCalendar &, const AgendaCalendar &) = default;
};

} // namespace orvi
