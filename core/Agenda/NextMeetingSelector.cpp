/*
 * Picks the first meeting, in the filter's start order, that began less than ten minutes ago and
 * starts no later than now plus the clamped look-ahead.
 */
#include "core/Agenda/NextMeetingSelector.hpp"

#include "core/Agenda/MeetingBarSettings.hpp"
#include "core/Agenda/MeetingFilter.hpp"

namespace orvi::NextMeetingSelector {

std::optional<MeetingSample> next(
    const QList<MeetingSample> &samples, const QDateTime &now, qint64 lookaheadHours)
{
    const QDateTime limit = now.addSecs(MeetingBarSettings::clampLookahead(lookaheadHours) * 3600);
    for (const MeetingSample &sample : MeetingFilter::eligible(samples, now))
        if (sample.start.addSecs(graceAfterStart) > now && sample.start <= limit)
            return sample;
    return std::nullopt;
}

} // namespace orvi::NextMeetingSelector
