#pragma once

// The springs, fades and delays of opening, closing and resizing the panel, and the spring
// mathematics some of those delays come from. Seconds unless noted.

#include "core/Shell/NotchGeometry.hpp"
#include "core/Shell/ScreenMetrics.hpp"

namespace orvi {

namespace PanelMotionTiming {

inline constexpr double openResponse = 0.38;
inline constexpr double openDamping = 0.95;
inline constexpr double closeResponse = 0.34;
inline constexpr double closeDamping = 1.0;
inline constexpr double resizeResponse = 0.36;
inline constexpr double resizeDamping = 0.95;
inline constexpr double tolpaRiseResponse = 0.42;
inline constexpr double tolpaRiseDamping = 1.0;
inline constexpr double tolpaRiseOffset = 9; // points
inline constexpr double tabResponse = 0.4;
inline constexpr double tabDamping = 0.92;
inline constexpr double tabOffset = 4; // points
inline constexpr double crossfadeDuration = 0.18;
inline constexpr double musicSegmentScale = 0.85;
inline constexpr double reducedDuration = 0.1;
inline constexpr double contentEnterThreshold = 0.65;
inline constexpr double contentEnterMinDelay = 0.1;
inline constexpr double contentEnterMaxDelay = 0.15;
inline constexpr double contentEnterDuration = 0.2;
inline constexpr double contentEnterOffset = 6; // points
inline constexpr double contentEnterScale = 0.97;
inline constexpr double contentExitDuration = 0.1;
inline constexpr double contentExitLead = 0.08;
inline constexpr double compactExitDuration = 0.08;
inline constexpr double compactEnterDuration = 0.15;
inline constexpr double compactEnterAtCloseFraction = 0.55;
inline constexpr double hoverOpenDelay = 0.03;
inline constexpr double contentUnmountDelay = 0.13;

double windowSettleDelay(double response, bool reduceMotion);
double closeWindowDelay();
double resizeWindowDelay();

bool isOvershootFree(double damping);

// The first overshoot of an under-damped spring, as a fraction of the travel.
double overshootFraction(double damping);

double cornerRadius(double height, double width, double expandedRadius);
double sizeProgress(double current, double collapsed, double expanded);
double lerp(double a, double b, double t);

// The step response of a spring with this response and damping fraction, starting at rest.
double springProgress(double t, double response, double damping);
double timeToReach(double fraction, double response, double damping);

double contentEnterDelay(bool reduceMotion);
double compactEnterDelay(bool reduceMotion);
bool animatesSize(bool reduceMotion);
NotchRadii blendedRadii(ShellStyle style, double progress);

} // namespace PanelMotionTiming

} // namespace orvi
