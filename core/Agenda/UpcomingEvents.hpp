#pragma once

// The agenda's list: the next few events with their start, a relative time and the meeting link.

#include "core/Agenda/MeetingLink.hpp"

#include <QDateTime>

namespace orvi {

struct EventSample {
    QString id;
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    EventFields fields;

    // `fields` is left out: an event is the same event whatever texts it carries.
    friend bool operator==(const EventSample &a, const EventSample &b)
    {
        return a.id == b.id && a.title == b.title && a.start == b.start && a.end == b.end
            && a.isAllDay == b.isAllDay;
    }
};

struct UpcomingEvent {
    QString id;
    QString title;
    QDateTime start;
    QDateTime end;
    std::optional<MeetingLink> link;
    friend bool operator==(const UpcomingEvent &, const UpcomingEvent &) = default;
};

namespace UpcomingEvents {

// Timed events not yet ended that start within `horizon` seconds, by start (ties keep their
// order), at most `limit`; the link finder runs only for the kept ones.
QList<UpcomingEvent> pick(
    const QList<EventSample> &samples, const QDateTime &now, double horizon, qsizetype limit);
// "agora", "em 5 min", "em 1 h 05 min", "há 3 min", to the nearest minute.
QString relativeText(const QDateTime &start, const QDateTime &now);

} // namespace UpcomingEvents
} // namespace orvi
