/*
 * Turns a 64-bit xorshift state into one sample at a time. White values pass through the filter
 * state kept in the struct, so pink and brown stay continuous only while one generator feeds one
 * stream.
 */
#include "core/Pomodoro/NoiseGenerator.hpp"

#include <algorithm>

namespace orvi {

NoiseGenerator::NoiseGenerator(NoiseKind noiseKind, std::uint64_t seed)
    : kind(noiseKind)
    , state(seed == 0 ? defaultSeed : seed)
{
}

float NoiseGenerator::next()
{
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t scrambled = state * 0x2545F4914F6CDD1DULL;
    // Keeps the top 53 bits, scales them into [0, 1) and maps that onto [-1, 1).
    const double w = double(scrambled >> 11) * 0x1.0p-53 * 2.0 - 1.0;
    double out = w;
    switch (kind) {
    case NoiseKind::white:
        break;
    case NoiseKind::pink:
        // Paul Kellet's refined pink filter; b6 feeds in from the previous sample.
        b0 = 0.99886 * b0 + 0.0555179 * w;
        b1 = 0.99332 * b1 + 0.0750759 * w;
        b2 = 0.969 * b2 + 0.153852 * w;
        b3 = 0.8665 * b3 + 0.3104856 * w;
        b4 = 0.55 * b4 + 0.5329522 * w;
        b5 = -0.7616 * b5 - 0.016898 * w;
        out = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + 0.5362 * w) * 0.11;
        b6 = 0.115926 * w;
        break;
    case NoiseKind::brown:
        // A leaky running sum: dividing by 1.02 pulls it back toward zero so it cannot drift away.
        // The 3.5 gain restores the level, and the clamp bounds the result.
        brown = (brown + 0.02 * w) / 1.02;
        out = brown * 3.5;
        break;
    }
    return float(std::clamp(out, -1.0, 1.0));
}

void NoiseGenerator::fill(std::span<float> samples)
{
    for (float &sample : samples)
        sample = next();
}

} // namespace orvi
