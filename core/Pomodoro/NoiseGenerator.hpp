#pragma once

// White, pink and brown noise from a seeded xorshift64*: the same seed gives the same samples. Runs on
// the audio thread, so it allocates nothing and locks nothing.

#include "core/Pomodoro/FocusSoundCatalog.hpp"

#include <cstdint>
#include <span>

namespace orvi {

struct NoiseGenerator {
    static constexpr std::uint64_t defaultSeed = 0x9E3779B97F4A7C15ULL;

    NoiseKind kind = NoiseKind::white;
    std::uint64_t state = defaultSeed;
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    double brown = 0;

    // Seed 0 takes the default seed.
    NoiseGenerator(NoiseKind kind, std::uint64_t seed);

    // One sample in -1..1.
    float next();
    void fill(std::span<float> samples);
};

} // namespace orvi
