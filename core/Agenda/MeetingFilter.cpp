/*
 * Keeps only the meetings that may alert or be shown as next, sorted so that a caller can take the
 * first match in time order.
 */
#include "core/Agenda/MeetingFilter.hpp"

#include <algorithm>

namespace orvi::MeetingFilter {

bool isEligible(const MeetingSample &sample, const QDateTime &now)
{
    // A meeting whose end equals now is dropped because its end must be strictly later, while a
    // zero-length meeting (end equal to start) still passes.
    return !sample.isAllDay && !sample.isCanceled && sample.attendance != MeetingAttendance::declined
        && sample.link.has_value() && sample.end > now && sample.end >= sample.start;
}

QList<MeetingSample> eligible(const QList<MeetingSample> &samples, const QDateTime &now)
{
    QList<MeetingSample> kept;
    for (const MeetingSample &sample : samples)
        if (isEligible(sample, now))
            kept.append(sample);
    std::stable_sort(kept.begin(), kept.end(), [](const MeetingSample &a, const MeetingSample &b) {
        return a.start != b.start ? a.start < b.start : a.id < b.id;
    });
    return kept;
}

} // namespace orvi::MeetingFilter
