/*
 * Turns video durations and byte counts into short display strings and joins the ones present for
 * a row. Both formatters round with std::llround and turn unusable input into a zero text.
 */
#include "core/Clipboard/ClipboardVideoFormat.hpp"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::ClipboardVideoFormat {

namespace {
// Far beyond any real video; keeps the rounding inside qint64.
constexpr double longestDurationSeconds = 1e12;

QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString oneDecimal(double value)
{
    // Rounds once to tenths and then splits with integer division, so 9.96 gives 100 tenths and
    // "10,0" rather than "9,10".
    const long long tenths = std::llround(value * 10);
    return QString::number(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10);
}
} // namespace

QString duration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return u"0:00"_s;
    // Clamping before rounding keeps llround inside qint64; 3599.6 rounds to 3600 and so takes the
    // hour form "1:00:00".
    const qint64 s = std::llround(std::min(seconds, longestDurationSeconds));
    if (s < 3600)
        return QString::number(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
    return QString::number(s / 3600) + QLatin1Char(':') + twoDigits((s % 3600) / 60) + QLatin1Char(':')
        + twoDigits(s % 60);
}

QString fileSize(qint64 bytes)
{
    if (bytes < 0)
        return u"0 MB"_s;
    // 1610612736 bytes is 1536 MiB and shows "1,5 GB"; below 10 MiB one decimal is kept, and from
    // 10 MiB up the whole number is shown.
    const double mebibytes = double(bytes) / 1048576.0;
    if (mebibytes >= 1024)
        return oneDecimal(mebibytes / 1024) + u" GB"_s;
    if (mebibytes < 10)
        return oneDecimal(mebibytes) + u" MB"_s;
    return QString::number(std::llround(mebibytes)) + u" MB"_s;
}

QString metaText(const ClipboardVideoInfo &info)
{
    QStringList parts;
    if (info.byteCount)
        parts.append(fileSize(*info.byteCount));
    if (info.durationSeconds)
        parts.append(duration(*info.durationSeconds));
    return parts.join(u" · "_s);
}

} // namespace orvi::ClipboardVideoFormat
