#pragma once

// Numbers that arrive from outside (players, notifications, the adapter's feed) made safe before
// anything converts them to whole numbers: only finite values pass, clamped to a sane range.

#include <QDateTime>
#include <optional>

namespace orvi::OutsideNumbers {

// No track runs longer than this many seconds, and no position lies beyond it.
inline constexpr double maxSeconds = 10'000'000.0;
// Rates outside 0…100 are not playback speeds.
inline constexpr double maxRate = 100.0;
// Seconds since 1970 of 9999-12-31 23:59:59 UTC, the last moment a date may carry.
inline constexpr double maxEpochSeconds = 253'402'300'799.0;

// A finite duration clamped to 0…maxSeconds; none when not finite.
std::optional<double> duration(double seconds);
// A finite position clamped to 0…maxSeconds; none when not finite.
std::optional<double> position(double seconds);
// A finite rate clamped to 0…maxRate; none when not finite.
std::optional<double> rate(double factor);
// A finite count of seconds since 1970 clamped to 0…maxEpochSeconds, as a UTC date; none when not finite.
std::optional<QDateTime> epochDate(double seconds);

} // namespace orvi::OutsideNumbers
