/*
 * Reports calendar access as restricted, returns no events for any range, and gives the system
 * time zone to the agenda.
 */
#include "platform/linux/UnavailableCalendarStore.hpp"

#include "platform/MainQueue.hpp"

namespace orvi {

UnavailableCalendarStore::UnavailableCalendarStore(MainQueue &mainQueue)
    : m_mainQueue(mainQueue)
{
}

CalendarAuthorization UnavailableCalendarStore::authorizationStatus() const
{
    return CalendarAuthorization::restricted;
}

void UnavailableCalendarStore::requestFullAccess(std::function<void(std::expected<bool, QString>)> done)
{
    // The refusal is posted to the main queue, so done runs on a later turn and never inside this
    // call.
    m_mainQueue.post([done = std::move(done)] { done(false); });
}

QList<CalendarEvent> UnavailableCalendarStore::events(const QDateTime &, const QDateTime &) const
{
    return {};
}

AgendaCalendar UnavailableCalendarStore::calendar() const
{
    return {QTimeZone::systemTimeZone()};
}

} // namespace orvi
