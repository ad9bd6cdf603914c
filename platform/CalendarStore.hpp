#pragma once

// The user's calendars, read only: the access the system gives, asking for it, the events of a
// period, the calendar the times are shown in, and a notice when the calendars change.

#include "core/Agenda/AgendaCalendar.hpp"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <expected>
#include <functional>
#include <optional>

namespace orvi {

enum class CalendarAuthorization { notDetermined, restricted, denied, fullAccess, writeOnly, unknown };

enum class CalendarParticipantStatus {
    unknown,
    pending,
    accepted,
    declined,
    tentative,
    delegated,
    completed,
    inProcess
};

struct CalendarAttendee {
    bool isCurrentUser = false;
    CalendarParticipantStatus status = CalendarParticipantStatus::unknown;
    friend bool operator==(const CalendarAttendee &, const CalendarAttendee &) = default;
};

struct CalendarEvent {
    std::optional<QString> identifier;
    std::optional<QString> title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    bool isCanceled = false;
    std::optional<QUrl> url;
    std::optional<QString> notes;
    std::optional<QString> location;
    std::optional<QString> structuredLocationTitle;
    QList<CalendarAttendee> attendees;
    friend bool operator==(const CalendarEvent &, const CalendarEvent &) = default;
};

class CalendarStore {
public:
    virtual ~CalendarStore() = default;
    virtual CalendarAuthorization authorizationStatus() const = 0;
    // Asks the user for full read access; answered later, on the main thread: whether it was
    // granted, or the text of a request that failed.
    virtual void requestFullAccess(std::function<void(std::expected<bool, QString>)> done) = 0;
    // The events that overlap the period, in the store's order.
    virtual QList<CalendarEvent> events(const QDateTime &start, const QDateTime &end) const = 0;
    virtual AgendaCalendar calendar() const = 0;

    // The calendars changed; on the main thread.
    std::function<void()> onChanged;
};

} // namespace orvi
