/*
 * Derives the panel's motion delays from damped-spring step responses and blends radii, sizes and
 * progress values for its animation. springProgress gives a spring's progress at a time, and
 * timeToReach inverts it by search. contentEnterDelay uses that inversion on the open spring,
 * clamped to a fixed window. Reduce Motion replaces the spring-derived delays with fixed or zero
 * values.
 */
#include "core/Shell/PanelMotionTiming.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi {

namespace {
constexpr double settleFactor = 1.05;
constexpr double reducedSettleDelay = 0.14;
constexpr double minResponse = 0.0001;
constexpr double equalSizesEpsilon = 0.0001;
constexpr int maxDoublings = 20;
constexpr int bisections = 40;

// A NaN input comes out as 0, because of the argument order of std::min and std::max.
double unit(double t)
{
    return std::max(0.0, std::min(t, 1.0));
}
} // namespace

double PanelMotionTiming::windowSettleDelay(double response, bool reduceMotion)
{
    // The window waits 5% past the spring's response: the open spring's 0.38 gives 0.399 s.
    return reduceMotion ? reducedSettleDelay : response * settleFactor;
}

double PanelMotionTiming::closeWindowDelay()
{
    // 0.34 × 1.05 = 0.357 s.
    return windowSettleDelay(closeResponse, false);
}

double PanelMotionTiming::resizeWindowDelay()
{
    return windowSettleDelay(resizeResponse, false);
}

bool PanelMotionTiming::isOvershootFree(double damping)
{
    return damping >= 0.9 && damping <= 1;
}

double PanelMotionTiming::overshootFraction(double damping)
{
    if (damping >= 1)
        return 0;
    if (damping <= 0)
        return 1;
    // The classic first-peak overshoot, exp(−πζ/√(1−ζ²)); at ζ = 0.95 it is about 7e-5 of the
    // travel.
    return std::exp(-std::numbers::pi * damping / std::sqrt(1 - damping * damping));
}

double PanelMotionTiming::cornerRadius(double height, double width, double expandedRadius)
{
    // The radius never exceeds half the shorter side, so a 20-high shape with a 24 radius gets 10;
    // negative sizes count as 0.
    const double r = std::min({expandedRadius, std::max(width, 0.0) / 2, std::max(height, 0.0) / 2});
    return std::max(r, 0.0);
}

double PanelMotionTiming::sizeProgress(double current, double collapsed, double expanded)
{
    // With equal sizes, any division would blow up, so progress becomes a step at the expanded
    // size.
    if (std::abs(expanded - collapsed) < equalSizesEpsilon)
        return current >= expanded ? 1 : 0;
    // For example, collapsed 32, expanded 200 and current 116 give 0.5, clamped to 0…1.
    return unit((current - collapsed) / (expanded - collapsed));
}

double PanelMotionTiming::lerp(double a, double b, double t)
{
    return a + (b - a) * unit(t);
}

double PanelMotionTiming::springProgress(double t, double response, double damping)
{
    if (t <= 0)
        return 0;
    // Angular frequency from the response period; the floor keeps a zero or negative response from
    // dividing by zero.
    const double omega = 2 * std::numbers::pi / std::max(response, minResponse);
    // Any damping at or above 1 uses the critically damped curve, which rises to 1 without
    // overshoot.
    if (damping >= 1)
        return 1 - std::exp(-omega * t) * (omega * t + 1);
    const double omegaD = omega * std::sqrt(1 - damping * damping);
    return 1
        - std::exp(-damping * omega * t)
        * (std::cos(omegaD * t) + (damping * omega / omegaD) * std::sin(omegaD * t));
}

double PanelMotionTiming::timeToReach(double fraction, double response, double damping)
{
    // The target is held inside 0.001…0.999 because the curves only approach 1.
    const double target = std::max(0.001, std::min(fraction, 0.999));
    double high = std::max(response, minResponse);
    // Doubles the upper bound, at most 20 times, until the spring has reached the target.
    for (int i = 0; i < maxDoublings && springProgress(high, response, damping) < target; ++i)
        high *= 2;
    double low = 0;
    // Each pass halves the bracket, so 40 passes narrow it by a factor of about 10^12.
    for (int i = 0; i < bisections; ++i) {
        const double mid = (low + high) / 2;
        if (springProgress(mid, response, damping) < target)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

double PanelMotionTiming::contentEnterDelay(bool reduceMotion)
{
    if (reduceMotion)
        return 0;
    const double t = timeToReach(contentEnterThreshold, openResponse, openDamping);
    // Whatever the spring's time to reach 65%, the delay stays within 0.1…0.15 s.
    return std::max(contentEnterMinDelay, std::min(t, contentEnterMaxDelay));
}

double PanelMotionTiming::compactEnterDelay(bool reduceMotion)
{
    // Compact views return at 55% of the close settle, about 0.196 s.
    return reduceMotion ? 0 : closeWindowDelay() * compactEnterAtCloseFraction;
}

bool PanelMotionTiming::animatesSize(bool reduceMotion)
{
    return !reduceMotion;
}

NotchRadii PanelMotionTiming::blendedRadii(ShellStyle style, double progress)
{
    const NotchRadii closed = NotchGeometry::radii(style, false);
    const NotchRadii open = NotchGeometry::radii(style, true);
    // Top and bottom radii blend independently; lerp clamps progress to 0…1.
    return {lerp(closed.top, open.top, progress), lerp(closed.bottom, open.bottom, progress)};
}

} // namespace orvi
