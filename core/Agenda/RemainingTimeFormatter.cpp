/*
 * Turns a signed number of seconds into short Portuguese time texts. The input is bounded first,
 * so a huge value or one that is not a number cannot overflow the minute count.
 */
#include "core/Agenda/RemainingTimeFormatter.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::RemainingTimeFormatter {

namespace {
// About 31 million years: far past any meeting, and its minutes fit a qint64 exactly.
constexpr double maxSeconds = 1e15;

double bounded(double seconds)
{
    return std::isnan(seconds) ? 0 : std::clamp(seconds, -maxSeconds, maxSeconds);
}
} // namespace

QString shortText(double seconds)
{
    seconds = bounded(seconds);
    if (seconds <= 0)
        return u"agora"_s;
    if (seconds < 60)
        return u"<1 min"_s;
    // Minutes round up: 61 seconds reads "2 min", and 3601 seconds gives 61 minutes, shown as "1 h
    // 01".
    const auto minutes = static_cast<qint64>(std::ceil(seconds / 60));
    if (minutes < 60)
        return QString::number(minutes) + u" min"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + u" h"_s;
    return QString::number(hours) + u" h "_s + u"%1"_s.arg(rest, 2, 10, QLatin1Char('0'));
}

QString sentence(double secondsUntilStart)
{
    const double s = bounded(secondsUntilStart);
    if (s > 0)
        return u"em "_s + shortText(s);
    // Here s / -60 is zero or positive. At 59 seconds past the start it floors to 0 and reads
    // "agora", and at 60 seconds it reads "começou há 1 min".
    const auto since = static_cast<qint64>(std::floor(s / -60));
    if (since < 1)
        return u"agora"_s;
    return u"começou há "_s + QString::number(since) + u" min"_s;
}

} // namespace orvi::RemainingTimeFormatter
