#pragma once

// Calendars for tests: the authorization, the answer to an access request and the events are
// scripted; answers come on the given main queue; the test announces a change by hand.

#include "platform/CalendarStore.hpp"
#include "platform/MainQueue.hpp"

namespace orvi {

class SimCalendarStore final : public CalendarStore {
public:
    explicit SimCalendarStore(MainQueue &mainQueue)
        : m_mainQueue(mainQueue)
    {
    }

    CalendarAuthorization authorizationStatus() const override { return status; }
    void requestFullAccess(std::function<void(std::expected<bool, QString>)> done) override
    {
        ++accessRequests;
        m_mainQueue.post([this, done = std::move(done)] {
            if (requestError) {
                done(std::unexpected(*requestError));
                return;
            }
            status = statusAfterRequest;
            done(status == CalendarAuthorization::fullAccess);
        });
    }
    QList<CalendarEvent> events(const QDateTime &start, const QDateTime &end) const override
    {
        ++reads;
        QList<CalendarEvent> found;
        for (const CalendarEvent &event : stored)
            if (event.end > start && event.start < end)
                found.append(event);
        return found;
    }
    AgendaCalendar calendar() const override { return localCalendar; }

    void announceChange()
    {
        if (onChanged)
            onChanged();
    }

    CalendarAuthorization status = CalendarAuthorization::notDetermined;
    CalendarAuthorization statusAfterRequest = CalendarAuthorization::fullAccess;
    std::optional<QString> requestError;
    QList<CalendarEvent> stored;
    AgendaCalendar localCalendar;
    int accessRequests = 0;
    mutable int reads = 0;

private:
    MainQueue &m_mainQueue;
};

} // namespace orvi
