#pragma once

// A clock that moves only when told: tests set the date and advance time by hand.

#include "platform/Clock.hpp"

namespace orvi {

class SimClock final : public Clock {
public:
    explicit SimClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    QDateTime now() const override;
    double uptime() const override { return m_uptime; }

    void advance(double seconds);
    void setNow(const QDateTime &date) { m_start = date.toUTC(), m_wallOffset = 0; }

private:
    QDateTime m_start;
    double m_wallOffset = 0;
    double m_uptime = 1000;
};

} // namespace orvi
