#pragma once

// The now-playing adapter's payload keys read by type, unit and default, shared by the feed and
// the standalone decoder. A key of another JSON type counts as absent; numbers are made safe
// (finite, clamped) before they become durations, positions, rates or dates.

#include "core/MediaSources/JSONValue.hpp"

#include <QDateTime>

namespace orvi::AdapterPayload {

// The text of `key`, or none when absent or not a text.
std::optional<QString> text(const JSONObject &payload, const QString &key);
// "durationMicros" / 1e6, else "duration"; only when above 0.
std::optional<double> duration(const JSONObject &payload);
// "elapsedTimeMicros" / 1e6, else "elapsedTime", else 0.
double elapsed(const JSONObject &payload);
// "timestampEpochMicros", else a "timestamp" number above 1e9 (seconds since 1970), else an ISO
// 8601 "timestamp" text with a zone (Z or ±hh:mm), else `now`.
QDateTime referenceDate(const JSONObject &payload, const QDateTime &now);
// "playbackRate", else 1.
double playbackRate(const JSONObject &payload);
// "artworkData" decoded from base64, characters outside the alphabet skipped; none without a text.
std::optional<QByteArray> artwork(const JSONObject &payload);

} // namespace orvi::AdapterPayload
