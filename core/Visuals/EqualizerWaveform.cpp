/*
 * Derives repeatable bar motion from a 64-bit seed: seed hashes text, and profile draws each bar's
 * three frequencies, phases and weights plus an amplitude from a counter-based generator keyed by
 * seed and bar index. liveFraction sums the weighted sines at a time, and fraction lifts that
 * above a fixed floor scaled by an envelope level.
 */
#include "core/Visuals/EqualizerWaveform.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvi::EqualizerWaveform {

namespace {

struct Harmonic {
    double low;
    double high;
    double baseWeight;
};

// Each harmonic's frequency falls between low and high hertz; its weight is baseWeight scaled by
// 0.75 to 1.25 before normalising.
constexpr std::array<Harmonic, 3> harmonics {{{0.35, 0.8, 0.2}, {1.1, 2.3, 0.5}, {2.7, 4.9, 0.3}}};

constexpr std::uint64_t fnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnvPrime = 0x100000001b3ULL;
constexpr std::uint64_t indexStride = 0xD1B54A32D192ED03ULL;
constexpr std::uint64_t splitMixIncrement = 0x9E3779B97F4A7C15ULL;

// Draw number n (from 1) of a bar's generator, in 0…1 with 1 excluded.
class Draws {
public:
    explicit Draws(std::uint64_t state)
        : m_state(state)
    {
    }

    // Each call bumps the counter and mixes state plus counter times the increment, so draw n
    // depends only on state and n; the top 53 bits times 2^-53 give a double in 0 to 1.
    double next()
    {
        ++m_count;
        std::uint64_t z = m_state + static_cast<std::uint64_t>(m_count + 1) * splitMixIncrement;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z = z ^ (z >> 31);
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_state;
    int m_count = 0;
};

} // namespace

std::uint64_t seed(const QString &text)
{
    std::uint64_t hash = fnvOffsetBasis;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= fnvPrime;
    }
    return hash;
}

int clampedBarCount(int count)
{
    return std::clamp(count, minimumBarCount, maximumBarCount);
}

BarProfile profile(std::uint64_t seed, int index)
{
    // Draws happen in a fixed order (frequency, phase, weight per harmonic, then amplitude), so
    // reordering them changes every track's motion.
    Draws draws(seed + static_cast<std::uint64_t>(index) * indexStride);
    BarProfile out;
    double weightSum = 0;
    for (const Harmonic &h : harmonics) {
        out.frequencies << h.low + (h.high - h.low) * draws.next();
        out.phases << draws.next() * 2 * std::numbers::pi;
        const double weight = (draws.next() * 0.5 + 0.75) * h.baseWeight;
        out.weights << weight;
        weightSum += weight;
    }
    // After normalising, the weights sum to 1, so the weighted sine sum stays within −1 to 1.
    for (double &w : out.weights)
        w /= weightSum;
    out.amplitude = draws.next() * 0.3 + 0.7;
    return out;
}

QList<BarProfile> profiles(std::uint64_t seed, int count)
{
    QList<BarProfile> out;
    const int n = clampedBarCount(count);
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << profile(seed, i);
    return out;
}

double liveFraction(const BarProfile &profile, double time)
{
    double raw = 0.5;
    if (!profile.frequencies.isEmpty()) {
        // Reads only up to the shortest list, so a profile with mismatched lengths is never
        // indexed past its end.
        const qsizetype n
            = std::min({profile.frequencies.size(), profile.phases.size(), profile.weights.size()});
        double sum = 0;
        for (qsizetype k = 0; k < n; ++k)
            sum += profile.weights[k]
                * std::sin(profile.phases[k] + 2 * std::numbers::pi * profile.frequencies[k] * time);
        // The 1.3 gain lets peaks reach the clamp: a sum of 0.8 gives (1.04 + 1) / 2 = 1.02,
        // clamped to 1.
        raw = std::clamp((sum * 1.3 + 1) * 0.5, 0.0, 1.0);
    }
    return std::clamp(profile.amplitude * std::pow(raw, 1.15), 0.0, 1.0);
}

double fraction(const BarProfile &profile, double time, double level)
{
    const double l = std::clamp(level, 0.0, 1.0);
    // Example: at level 0.5 and a live fraction of 0.6, 0.18 + 0.5 × 0.82 × 0.6 = 0.426.
    return minimumFraction + l * (1 - minimumFraction) * liveFraction(profile, time);
}

double fraction(std::uint64_t seed, int index, double time, double level)
{
    // Rebuilds the bar's profile on every call; profiles() builds them once for reuse.
    return fraction(profile(seed, index), time, level);
}

} // namespace orvi::EqualizerWaveform
