/*
 * Derives the equalizer bar colour from a cover sample: dominantColor averages opaque pixels
 * weighted toward saturated ones, barColor softens greyish results toward white, and
 * ensuringContrastOverBlack mixes in white until the ratio over black is met. The pixel mapper
 * picks a cover's rendered side from points, scale and source size.
 */
#include "core/Visuals/CoverColorAnalyzer.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

double CoverColorAnalyzer::contrastOverBlack(const CoverRGB &color)
{
    // WCAG contrast with black as the darker colour, whose luminance is 0: from 1 for black up to
    // 21 for white.
    return (color.relativeLuminance() + 0.05) / 0.05;
}

double CoverColorAnalyzer::saturation(const CoverRGB &color)
{
    const double mx = std::max({color.red, color.green, color.blue});
    const double mn = std::min({color.red, color.green, color.blue});
    return mx > 0 ? (mx - mn) / mx : 0;
}

CoverRGB CoverColorAnalyzer::ensuringContrastOverBlack(const CoverRGB &color, double minimumRatio)
{
    if (contrastOverBlack(color) >= minimumRatio)
        return color;
    // Mixing toward white only raises luminance, so contrast grows with the amount and bisection
    // works; 16 halvings leave it within 1/65536, and upper stays on the passing side for any
    // ratio up to 21.
    double lower = 0;
    double upper = 1;
    for (int step = 0; step < 16; ++step) {
        const double m = (lower + upper) / 2;
        if (contrastOverBlack(color.mixed(CoverRGB::white(), m)) >= minimumRatio)
            upper = m;
        else
            lower = m;
    }
    return color.mixed(CoverRGB::white(), upper);
}

std::optional<CoverRGB> CoverColorAnalyzer::dominantColor(const QByteArray &rgba, int width, int height)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const qint64 pixels = qint64(width) * height;
    if (rgba.size() < pixels * 4)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(rgba.constData());
    double sumR = 0, sumG = 0, sumB = 0, sumW = 0;
    qint64 counted = 0;
    for (qint64 i = 0; i < pixels; ++i) {
        const unsigned char *p = bytes + i * 4;
        // Pixels less than half opaque and near-black ones (brightest channel under 0.06) are
        // skipped, which also keeps the division below away from zero.
        if (p[3] / 255.0 < 0.5)
            continue;
        const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
        const double mx = std::max({r, g, b});
        const double mn = std::min({r, g, b});
        if (mx < 0.06)
            continue;
        const double s = (mx - mn) / mx;
        // A grey pixel keeps a floor weight of 0.1, a fully saturated one weighs 2.1; near-white
        // and dark pixels count 0.3 times.
        double weight = 2 * s * s + 0.1;
        if (mn > 0.92)
            weight *= 0.3;
        if (mx < 0.2)
            weight *= 0.3;
        ++counted;
        sumR += r * weight;
        sumG += g * weight;
        sumB += b * weight;
        sumW += weight;
    }
    // At least 4 usable pixels for tiny samples, else one in 32: a 16×16 sample needs 8.
    const qint64 needed = pixels < 128 ? 4 : pixels / 32;
    if (counted < needed || !(sumW > 0))
        return std::nullopt;
    return CoverRGB(sumR / sumW, sumG / sumW, sumB / sumW);
}

CoverRGB CoverColorAnalyzer::barColor(const QByteArray &rgba, int width, int height)
{
    const auto dominant = dominantColor(rgba, width, height);
    if (!dominant)
        return CoverRGB::white();
    const double mx = std::max({dominant->red, dominant->green, dominant->blue});
    // Colours with saturation under 0.15 are first moved halfway to white.
    const CoverRGB base
        = mx > 0 && saturation(*dominant) >= 0.15 ? *dominant : dominant->mixed(CoverRGB::white(), 0.5);
    return ensuringContrastOverBlack(base, minimumContrastOverBlack);
}

CoverColorAnalyzer::Gradient CoverColorAnalyzer::gradient(const CoverRGB &color)
{
    return {color, color.mixed(CoverRGB::white(), 0.22)};
}

int CoverPixelMapper::targetPixelSide(double points, double scale)
{
    const double s = std::clamp(std::isfinite(scale) ? scale : 1.0, 1.0, 4.0);
    const double p = std::isfinite(points) ? std::max(points, 1.0) : 1.0;
    // Far beyond any screen; keeps the conversion to int defined.
    return std::max(1, int(std::ceil(std::min(p * s, 1e7))));
}

int CoverPixelMapper::pixelSide(double points, double scale, int sourceWidth, int sourceHeight)
{
    const int target = targetPixelSide(points, scale);
    if (sourceWidth > 0 && sourceHeight > 0)
        return std::min(target, std::min(sourceWidth, sourceHeight));
    return target;
}

bool CoverPixelMapper::shouldDownsample(int sourceSide, int targetSide)
{
    return targetSide < sourceSide;
}

double CoverPixelMapper::cornerRadius(double side)
{
    return side > 0 ? side * cornerRatio : 0;
}

} // namespace orvi
