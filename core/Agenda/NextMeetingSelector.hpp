#pragma once

// The next meeting: the first eligible one that starts within the look-ahead window and began less
// than ten minutes ago.

#include "core/Agenda/MeetingSample.hpp"

namespace orvi::NextMeetingSelector {

inline constexpr qint64 graceAfterStart = 600;

// A look-ahead outside the allowed hours counts as 4.
std::optional<MeetingSample> next(
    const QList<MeetingSample> &samples, const QDateTime &now, qint64 lookaheadHours);

} // namespace orvi::NextMeetingSelector
