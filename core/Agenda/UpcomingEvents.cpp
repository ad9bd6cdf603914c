/*
 * Selects the agenda rows from timed events and writes a start time relative to now. pick filters,
 * sorts by start and caps the list before it runs the link finder on each kept event. relativeText
 * rounds the gap to whole minutes.
 */
#include "core/Agenda/UpcomingEvents.hpp"

#include "core/Agenda/MeetingLinkFinder.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::UpcomingEvents {

QList<UpcomingEvent> pick(
    const QList<EventSample> &samples, const QDateTime &now, double horizon, qsizetype limit)
{
    // A horizon that is NaN or infinite becomes -1, and every horizon is kept between -1 and
    // 3.2e10 seconds so the millisecond product fits llround. With -1, only events already in
    // progress for at least a second are kept.
    const double bounded = std::isfinite(horizon) ? std::clamp(horizon, -1.0, 3.2e10) : -1.0;
    const QDateTime horizonEnd = now.addMSecs(std::llround(bounded * 1000));
    QList<EventSample> kept;
    for (const EventSample &sample : samples)
        if (!sample.isAllDay && sample.end > now && sample.start <= horizonEnd)
            kept.append(sample);
    std::stable_sort(kept.begin(), kept.end(),
        [](const EventSample &a, const EventSample &b) { return a.start < b.start; });
    QList<UpcomingEvent> rows;
    for (qsizetype i = 0; i < std::min(kept.size(), limit); ++i) {
        const EventSample &sample = kept[i];
        rows.append(
            {sample.id, sample.title, sample.start, sample.end, MeetingLinkFinder::first(sample.fields)});
    }
    return rows;
}

QString relativeText(const QDateTime &start, const QDateTime &now)
{
    // Rounds to the nearest minute, halves away from zero: 89 seconds ahead is 1.48 minutes and
    // reads "em 1 min", while 90 seconds reads "em 2 min".
    const auto minutes = static_cast<qint64>(std::round(double(now.msecsTo(start)) / 60000.0));
    if (minutes == 0)
        return u"agora"_s;
    if (minutes < 0)
        return u"há "_s + QString::number(-minutes) + u" min"_s;
    if (minutes < 60)
        return u"em "_s + QString::number(minutes) + u" min"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return u"em "_s + QString::number(hours) + u" h"_s;
    return u"em "_s + QString::number(hours) + u" h "_s + QString::number(rest).rightJustified(2, u'0')
        + u" min"_s;
}

} // namespace orvi::UpcomingEvents
