#pragma once

// The rules of the cover tint: how a cover's dominant colour is tamed into the tint of the open
// panel and the closed pill, what the tint layers draw with, when they show and the two switches.

#include "core/Visuals/CoverRGB.hpp"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace orvi {

class UserDefaults;

namespace CoverTint {

inline constexpr int sampleSide = 16;
inline constexpr double saturationMin = 0.3;
inline constexpr double saturationMax = 0.8;
inline constexpr double valueMin = 0.4;
inline constexpr double valueMax = 0.85;
inline constexpr double grayValueMax = 0.7;
inline constexpr double grayscaleSaturation = 0.08;
inline constexpr double minimumWhiteContrast = 7;
inline constexpr int maximumDarkeningSteps = 24;
inline constexpr double darkeningFactor = 0.9;
inline constexpr double panelTopOpacity = 0.24;
inline constexpr double panelBottomOpacity = 0.15;
inline constexpr double pillTopMix = 0.07;
inline constexpr double pillBottomMix = 0.32;
inline constexpr double pillBottomGlowOpacity = 0.5;
inline constexpr double pillBottomGlowHeight = 1.5;
inline constexpr double crossfadeSeconds = 0.6;
inline constexpr bool panelDefaultEnabled = true;
inline constexpr bool pillDefaultEnabled = true;
inline constexpr QStringView panelPreferenceKey = u"orvi.music.coverTintPanel";
inline constexpr QStringView pillPreferenceKey = u"orvi.music.coverTintPill";

struct Hsv {
    double hue = 0; // fraction of a turn, 0 ≤ hue < 1
    double saturation = 0;
    double value = 0;
    friend bool operator==(const Hsv &, const Hsv &) = default;
};

struct PillGradient {
    CoverRGB top;
    CoverRGB bottom;
    friend bool operator==(const PillGradient &, const PillGradient &) = default;
};

Hsv hsv(const CoverRGB &color);
CoverRGB rgbFromHSV(double hue, double saturation, double value);

// The tint made from a dominant colour: saturation and brightness kept in range, greys kept grey,
// darkened until white stays readable over the panel top.
CoverRGB clamp(const CoverRGB &color);

// The tint of an RGBA buffer (premultiplied, alpha last): its dominant colour, clamped; nothing
// when the buffer has no dominant colour.
std::optional<CoverRGB> color(const QByteArray &rgba, int width, int height);

// The contrast ratio of white over black with the tint laid on at `panelTopOpacity`.
double whiteContrast(const CoverRGB &tint);

PillGradient pillGradient(const CoverRGB &tint);

// "sem-tinta" for no tint, else the channels × 255 rounded, joined by "-" ("255-128-0").
QString key(const std::optional<CoverRGB> &tint);

// Whether a tint layer shows: option on, a colour, a panel surface that is not solid, and
// transparency not reduced.
bool isActive(bool optionEnabled, bool hasColor, bool solidSurface, bool reduceTransparency);

double crossfadeDuration(bool reduceMotion);

// The stored switches: on when the key was never written or holds something other than a Bool.
bool panelEnabled(const UserDefaults &defaults);
bool pillEnabled(const UserDefaults &defaults);

} // namespace CoverTint
} // namespace orvi
