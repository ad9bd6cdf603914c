#pragma once

// The motion of the layout tray and of the window snap: springs, durations and the snap's frame rate.

namespace orvi::OrviSplitMotion {

// Spring that opens the tray and brings each thumbnail in.
inline constexpr double openResponse = 0.4;
inline constexpr double openDamping = 0.8;
// Scale of the tray while closed.
inline constexpr double enterScale = 0.9;
// Delay added per thumbnail index as the tray opens, and where a thumbnail starts (points, up).
inline constexpr double thumbStagger = 0.035;
inline constexpr double thumbEnterOffset = -6;
inline constexpr double closeDuration = 0.22;
// Spring of a thumbnail's highlight and the highlighted thumbnail's scale.
inline constexpr double hoverResponse = 0.12;
inline constexpr double hoverDamping = 0.8;
inline constexpr double hoverScale = 1.06;
inline constexpr double snapDuration = 0.3;
inline constexpr int snapFPS = 60;
// Used instead of springs when the system asks to reduce motion.
inline constexpr double reducedFadeDuration = 0.15;
// How far a window may sit from a written snap frame before it counts as resisting.
inline constexpr double snapTolerance = 24;

} // namespace orvi::OrviSplitMotion
