#pragma once

// The equalizer bars' pseudo-waveform: three sine harmonics per bar, drawn from a generator seeded
// by the track, so that a track always dances the same way.

#include <QList>
#include <QString>
#include <cstdint>

namespace orvi::EqualizerWaveform {

inline constexpr int minimumBarCount = 5;
inline constexpr int maximumBarCount = 7;
inline constexpr double minimumFraction = 0.18;

// The motion of one bar.
struct BarProfile {
    QList<double> frequencies; // hertz, one per harmonic
    QList<double> phases; // radians, 0…2π
    QList<double> weights; // add up to 1
    double amplitude = 1; // 0.7…1
    friend bool operator==(const BarProfile &, const BarProfile &) = default;
};

// The 64-bit FNV-1a hash of the text's UTF-8 bytes.
std::uint64_t seed(const QString &text);

int clampedBarCount(int count);
BarProfile profile(std::uint64_t seed, int index);
QList<BarProfile> profiles(std::uint64_t seed, int count);

// The bar's height fraction at full level, 0…1.
double liveFraction(const BarProfile &profile, double time);
// The bar's height fraction at an envelope level: minimumFraction when paused.
double fraction(const BarProfile &profile, double time, double level);
double fraction(std::uint64_t seed, int index, double time, double level);

} // namespace orvi::EqualizerWaveform
