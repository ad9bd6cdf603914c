#include "core/Agenda/AgendaCalendar.hpp"

#include "core/Agenda/UpcomingEvents.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString AgendaCalendar::clockText(const QDateTime &moment) const
{
    // Digits only: the C form is the same in every locale.
    return moment.toTimeZone(timeZone).time().toString(u"HH:mm"_s);
}

QString AgendaCalendar::timeLine(const QDateTime &start, const QDateTime &now) const
{
    return clockText(start) + u" · "_s + UpcomingEvents::relativeText(start, now);
}

} // namespace orvi
