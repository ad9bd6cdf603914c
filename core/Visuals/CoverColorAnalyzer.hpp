#pragma once

// The colour of a cover as the equalizer bars show it: the weighted dominant colour of a small
// RGBA sample, made readable over black; and the pixel side a cover is rendered at.

#include "core/Visuals/CoverRGB.hpp"

#include <QByteArray>
#include <optional>

namespace orvi {

namespace CoverColorAnalyzer {

inline constexpr int sampleSide = 16;
inline constexpr double minimumContrastOverBlack = 4.5;

double contrastOverBlack(const CoverRGB &color);
double saturation(const CoverRGB &color);
// Lightened toward white just enough to reach the ratio over black.
CoverRGB ensuringContrastOverBlack(const CoverRGB &color, double minimumRatio);

// Rows of 8-bit R, G, B, A pixels; none when the buffer is short or gives no usable colour.
std::optional<CoverRGB> dominantColor(const QByteArray &rgba, int width, int height);
// White when there is no dominant colour.
CoverRGB barColor(const QByteArray &rgba, int width, int height);

struct Gradient {
    CoverRGB bottom;
    CoverRGB top; // 22 % toward white
    friend bool operator==(const Gradient &, const Gradient &) = default;
};
// The two colours the equalizer bars are painted with.
Gradient gradient(const CoverRGB &color);

} // namespace CoverColorAnalyzer

namespace CoverPixelMapper {

// The ceiling of max(points, 1) × scale clamped to 1…4, at least 1.
int targetPixelSide(double points, double scale);
// The target side, never larger than the source's smaller side when both sides are known.
int pixelSide(double points, double scale, int sourceWidth, int sourceHeight);
bool shouldDownsample(int sourceSide, int targetSide);
inline constexpr double cornerRatio = 0.22;
double cornerRadius(double side);

} // namespace CoverPixelMapper

} // namespace orvi
