#pragma once

// Timings and sizes of the closed pill's music visuals (compact cover and equalizer bars).

namespace orvi::CompactMusicMotion {

inline constexpr double coverCrossfadeDuration = 0.25;
inline constexpr double barsAttackDuration = 0.35;
inline constexpr double barsReleaseDuration = 0.5;
inline constexpr double barsHiddenScale = 0.6;
inline constexpr int compactBarCount = 5;
inline constexpr double reducedMotionFraction = 0.5;

} // namespace orvi::CompactMusicMotion
