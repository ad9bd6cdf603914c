#pragma once

// Linux desktops keep calendars in large per-desktop services that Orvi does not read: access is
// reported restricted, so the agenda shows that it cannot read calendars, and no event is read.
// Times are shown in the system's time zone.

#include "platform/CalendarStore.hpp"

namespace orvi {

class MainQueue;

class UnavailableCalendarStore final : public CalendarStore {
public:
    explicit UnavailableCalendarStore(MainQueue &mainQueue);

    CalendarAuthorization authorizationStatus() const override;
    void requestFullAccess(std::function<void(std::expected<bool, QString>)> done) override;
    QList<CalendarEvent> events(const QDateTime &start, const QDateTime &end) const override;
    AgendaCalendar calendar() const override;

private:
    MainQueue &m_mainQueue;
};

} // namespace orvi
