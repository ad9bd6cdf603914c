/*
 * Converts between bar offsets, fractions and seconds for the progress row, and writes the clock
 * text. Every function returns 0 (or "0:00") instead of passing on non-finite input. A duration
 * counts only when it is present, finite and above 0.
 */
#include "core/NowPlaying/SeekMath.hpp"

#include "core/NowPlaying/OutsideNumbers.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
bool usable(const std::optional<double> &duration)
{
    // An absent, NaN, infinite, zero or negative duration is unusable.
    return duration && std::isfinite(*duration) && *duration > 0;
}

double unit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

QString twoDigits(qint64 n)
{
    // Pads to two digits, so 5 becomes "05".
    return QString::number(n).rightJustified(2, u'0');
}
} // namespace

double SeekMath::fraction(double x, double width)
{
    if (!std::isfinite(x) || !std::isfinite(width) || width <= 0)
        return 0;
    return unit(x / width);
}

double SeekMath::fraction(double elapsed, const std::optional<double> &duration)
{
    if (!usable(duration) || !std::isfinite(elapsed))
        return 0;
    return unit(elapsed / *duration);
}

double SeekMath::seconds(double fraction, const std::optional<double> &duration)
{
    if (!usable(duration) || !std::isfinite(fraction))
        return 0;
    return unit(fraction) * *duration;
}

double SeekMath::clampForSeek(double seconds, const std::optional<double> &duration)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    if (!usable(duration))
        return seconds;
    // Example: a 200 s track caps jumps at 199 s; a 1.5 s track caps them at 1.5 s.
    const double limit = *duration > 2 ? *duration - 1 : *duration;
    return std::min(seconds, limit);
}

QString PlaybackClock::text(double seconds)
{
    // Falls back to 0 when OutsideNumbers::position yields none, and truncates to whole seconds.
    const qint64 whole = qint64(OutsideNumbers::position(seconds).value_or(0));
    const qint64 hours = whole / 3600;
    // Example: 3725 s gives 1 hour, 2 minutes and 5 seconds, written "1:02:05".
    const qint64 minutes = whole / 60 % 60;
    const qint64 secs = whole % 60;
    if (hours > 0)
        return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(secs);
    // Below an hour, whole / 60 is the minute count, so 125 s reads "2:05" with no leading zero on
    // the minutes.
    return QString::number(whole / 60) + u':' + twoDigits(secs);
}

} // namespace orvi
