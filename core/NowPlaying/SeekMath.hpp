#pragma once

// The progress bar's arithmetic and clock text.

#include <QString>
#include <optional>

namespace orvi {

namespace SeekMath {
// The fraction of a bar at offset x, clamped to 0…1; 0 for a non-finite x or a width that is not
// a finite number above 0.
double fraction(double x, double width);
// elapsed / duration clamped to 0…1; 0 without a usable duration or with a non-finite elapsed.
double fraction(double elapsed, const std::optional<double> &duration);
// The clamped fraction times the duration; 0 without a usable duration or a finite fraction.
double seconds(double fraction, const std::optional<double> &duration);
// A jump target kept inside the track: 0…duration − 1 (or …duration for tracks of 2 s or less).
double clampForSeek(double seconds, const std::optional<double> &duration);
} // namespace SeekMath

namespace PlaybackClock {
// Whole seconds as m:ss below one hour and h:mm:ss from one hour on; negative and non-finite values
// read 0:00, values beyond the outside-number range read as that range's end.
QString text(double seconds);
} // namespace PlaybackClock

} // namespace orvi
