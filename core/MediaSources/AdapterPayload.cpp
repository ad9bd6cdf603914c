/*
 * Reads the adapter payload's fields, preferring the microsecond keys over the seconds keys. Every
 * number passes through OutsideNumbers before it becomes a duration, position, rate or date.
 * Absent or wrongly typed keys fall back to none, 0, 1 or the caller's now.
 */
#include "core/MediaSources/AdapterPayload.hpp"

#include "core/NowPlaying/OutsideNumbers.hpp"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace orvi::AdapterPayload {

namespace {
std::optional<double> number(const JSONObject &payload, const QString &key)
{
    const QJsonValue v = payload.value(key);
    // Only JSON numbers count; a numeric text such as "3" is treated as absent.
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

std::optional<QDateTime> isoDate(const QString &text)
{
    static const QRegularExpression shape(
        u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})$"_s);
    // The pattern demands seconds and an explicit zone before Qt parses. Date-only or zoneless
    // text is therefore rejected, not given a guessed zone.
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}
} // namespace

std::optional<QString> text(const JSONObject &payload, const QString &key)
{
    const QJsonValue v = payload.value(key);
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<double> duration(const JSONObject &payload)
{
    std::optional<double> seconds;
    if (const auto micros = number(payload, u"durationMicros"_s))
        seconds = *micros / 1'000'000.0;
    else
        seconds = number(payload, u"duration"_s);
    // The negated comparison also rejects NaN. For example durationMicros 215000000 gives 215 s,
    // while 0 or a negative value gives none.
    if (!seconds || !(*seconds > 0))
        return std::nullopt;
    return OutsideNumbers::duration(*seconds);
}

double elapsed(const JSONObject &payload)
{
    std::optional<double> seconds;
    if (const auto micros = number(payload, u"elapsedTimeMicros"_s))
        seconds = *micros / 1'000'000.0;
    else
        seconds = number(payload, u"elapsedTime"_s);
    // A missing elapsed time, or one the position check refuses, becomes 0 rather than none.
    return OutsideNumbers::position(seconds.value_or(0)).value_or(0);
}

QDateTime referenceDate(const JSONObject &payload, const QDateTime &now)
{
    if (const auto micros = number(payload, u"timestampEpochMicros"_s))
        if (const auto date = OutsideNumbers::epochDate(*micros / 1'000'000.0))
            return *date;
    const QJsonValue timestamp = payload.value(u"timestamp"_s);
    // Small numbers such as 0 or a relative offset are skipped here, so they never become dates
    // near 1970.
    if (timestamp.isDouble() && timestamp.toDouble() > 1'000'000'000.0)
        if (const auto date = OutsideNumbers::epochDate(timestamp.toDouble()))
            return *date;
    if (timestamp.isString())
        if (const auto date = isoDate(timestamp.toString()))
            return *date;
    return now;
}

double playbackRate(const JSONObject &payload)
{
    if (const auto rate = number(payload, u"playbackRate"_s))
        return OutsideNumbers::rate(*rate).value_or(1.0);
    return 1.0;
}

std::optional<QByteArray> artwork(const JSONObject &payload)
{
    const auto base64 = text(payload, u"artworkData"_s);
    if (!base64)
        return std::nullopt;
    return QByteArray::fromBase64(base64->toLatin1());
}

} // namespace orvi::AdapterPayload
