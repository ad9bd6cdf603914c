#pragma once

// A calendar event as the meeting alerts see it.

#include "core/Agenda/MeetingLink.hpp"

#include <QDateTime>
#include <optional>

namespace orvi {

// The user's reply to the invitation; only `declined` changes anything.
enum class MeetingAttendance { none, accepted, tentative, pending, declined };

struct MeetingSample {
    QString id;
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    bool isCanceled = false;
    MeetingAttendance attendance = MeetingAttendance::none;
    std::optional<MeetingLink> link;

    friend bool operator==(const MeetingSample &, const MeetingSample &) = default;
};

} // namespace orvi
