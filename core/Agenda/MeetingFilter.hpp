#pragma once

// Which meetings may alert and be the next meeting.

#include "core/Agenda/MeetingSample.hpp"

namespace orvi::MeetingFilter {

// Not all-day, not cancelled, not declined, with a link, not ended, and not ending before it starts.
bool isEligible(const MeetingSample &sample, const QDateTime &now);
// The eligible ones by start, then by id.
QList<MeetingSample> eligible(const QList<MeetingSample> &samples, const QDateTime &now);

} // namespace orvi::MeetingFilter
