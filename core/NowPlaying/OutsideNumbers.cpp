/*
 * Every public function goes through clamped with its own upper bound; epochDate also turns the
 * seconds into milliseconds for a UTC date.
 */
#include "core/NowPlaying/OutsideNumbers.hpp"

#include <algorithm>
#include <cmath>

namespace orvi::OutsideNumbers {

namespace {
std::optional<double> clamped(double value, double high)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Negative values become 0, so a position of -3 gives 0, and 2e7 seconds gives maxSeconds.
    return std::clamp(value, 0.0, high);
}
} // namespace

std::optional<double> duration(double seconds)
{
    return clamped(seconds, maxSeconds);
}

std::optional<double> position(double seconds)
{
    return clamped(seconds, maxSeconds);
}

std::optional<double> rate(double factor)
{
    return clamped(factor, maxRate);
}

std::optional<QDateTime> epochDate(double seconds)
{
    const auto s = clamped(seconds, maxEpochSeconds);
    if (!s)
        return std::nullopt;
    // Rounds to the nearest millisecond, so 1.2345 s gives 1235 ms. Thanks to the clamp, the
    // product fits a qint64.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*s * 1000.0)), Qt::UTC);
}

} // namespace orvi::OutsideNumbers
