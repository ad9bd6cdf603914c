/*
 * Keeps at most one pending jump: begin records its target, time, play state and track, and each
 * later position report goes through resolve. resolve ends the hold when a report agrees with
 * where the jump should be by then, when the track differs, or once the hold window has passed.
 * Until one of these happens, it hands back the expected position instead of the reported one.
 * ScrubState separately holds the drag fraction until end or cancel clears it.
 */
#include "core/NowPlaying/SeekFilter.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}
} // namespace

void ScrubState::update(double value)
{
    // std::clamp passes NaN through, so non-finite input, infinities included, becomes 0 first.
    fraction = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

std::optional<double> ScrubState::end()
{
    return std::exchange(fraction, std::nullopt);
}

void SeekFilter::begin(double target, const QDateTime &at, bool isPlaying, const QString &trackIdentity)
{
    // A new jump replaces any earlier pending one.
    m_pending = PendingSeek {target, at, isPlaying, trackIdentity};
}

std::optional<double> SeekFilter::expectedPosition(const QDateTime &at) const
{
    if (!m_pending)
        return std::nullopt;
    double expected = m_pending->target;
    if (m_pending->wasPlaying)
        expected += std::max(0.0, secondsBetween(m_pending->issuedAt, at));
    return expected;
}

SeekResolution SeekFilter::resolve(double reported, const QDateTime &reportedAt, const QString &trackIdentity,
    const std::optional<double> &duration)
{
    if (!m_pending)
        return {true, reported};
    if (m_pending->trackIdentity != trackIdentity) {
        m_pending.reset();
        return {true, reported};
    }
    double expected = *expectedPosition(reportedAt);
    // Example: a jump to 178 s while playing, reported 5 s later, expects 183 s; with a 180 s
    // track this becomes 180 s.
    if (duration && *duration > 0 && *duration < expected)
        expected = *duration;
    const double since = secondsBetween(m_pending->issuedAt, reportedAt);
    // With an expected 180 s, a report of 179 s is accepted; a report of 12 s is accepted only
    // from 1.5 s after the jump.
    if (std::abs(reported - expected) <= tolerance || since >= holdWindow) {
        m_pending.reset();
        return {true, reported};
    }
    // The hold stays, so the next report is checked again.
    return {false, expected};
}

} // namespace orvi
