/*
 * Turns a cover's dominant colour into the tint: hsv and rgbFromHSV convert between spaces, clamp
 * bounds saturation and value then darkens until whiteContrast reaches 7, and color chains
 * dominantColor into clamp. The rest derive pill colours, a cache key, visibility, timing and the
 * stored switches.
 */
#include "core/Visuals/CoverTint.hpp"

#include "core/Settings/UserDefaults.hpp"
#include "core/Visuals/CoverColorAnalyzer.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::CoverTint {

Hsv hsv(const CoverRGB &c)
{
    const double largest = std::max({c.red, c.green, c.blue});
    const double smallest = std::min({c.red, c.green, c.blue});
    const double delta = largest - smallest;
    Hsv out;
    out.value = largest;
    out.saturation = largest > 0 ? delta / largest : 0;
    if (delta > 0) {
        double h = 0;
        // The largest channel picks the hue sector; red's sector wraps negatives by adding 6, so
        // magenta (1, 0, 1) gives h 5 and hue 5/6.
        if (largest == c.red) {
            h = (c.green - c.blue) / delta;
            if (h < 0)
                h += 6;
        } else if (largest == c.green) {
            h = (c.blue - c.red) / delta + 2;
        } else {
            h = (c.red - c.green) / delta + 4;
        }
        out.hue = h / 6;
    }
    return out;
}

CoverRGB rgbFromHSV(double hue, double s, double v)
{
    // Hue is wrapped into 0…1 first, so 1.25 reads as 0.25; i picks the sector and f the position
    // within it.
    const double h = (hue - std::floor(hue)) * 6;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i) % 6) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

CoverRGB clamp(const CoverRGB &color)
{
    const Hsv in = hsv(color);
    // Saturation under 0.08 becomes 0 and value is capped at 0.7, so near-greys stay grey and
    // dimmer.
    const bool gray = in.saturation < grayscaleSaturation;
    const double saturation = gray ? 0 : std::clamp(in.saturation, saturationMin, saturationMax);
    const double value = std::min(std::max(in.value, valueMin), gray ? grayValueMax : valueMax);
    CoverRGB out = rgbFromHSV(in.hue, saturation, value);
    // Each step multiplies every channel by 0.9; at most 24 steps, so the loop ends even if the
    // contrast is never reached.
    for (int step = 0; step < maximumDarkeningSteps && whiteContrast(out) < minimumWhiteContrast; ++step)
        out = CoverRGB(out.red * darkeningFactor, out.green * darkeningFactor, out.blue * darkeningFactor);
    return out;
}

double whiteContrast(const CoverRGB &tint)
{
    // Black moved 24 % toward the tint, then white's contrast over that colour.
    const CoverRGB top = CoverRGB().mixed(tint, panelTopOpacity);
    return (1.0 + 0.05) / (top.relativeLuminance() + 0.05);
}

PillGradient pillGradient(const CoverRGB &tint)
{
    const CoverRGB black;
    return {black.mixed(tint, pillTopMix), black.mixed(tint, pillBottomMix)};
}

QString key(const std::optional<CoverRGB> &tint)
{
    if (!tint)
        return u"sem-tinta"_s;
    // Each channel rounds to 0…255, so tints closer than one step share a key.
    const auto channel = [](double c) { return QString::number(static_cast<int>(std::round(c * 255))); };
    return channel(tint->red) + u'-' + channel(tint->green) + u'-' + channel(tint->blue);
}

bool isActive(bool optionEnabled, bool hasColor, bool solidSurface, bool reduceTransparency)
{
    return optionEnabled && hasColor && !solidSurface && !reduceTransparency;
}

double crossfadeDuration(bool reduceMotion)
{
    // Reduced motion swaps the 0.6 s crossfade for an instant change.
    return reduceMotion ? 0 : crossfadeSeconds;
}

namespace {

bool storedSwitch(const UserDefaults &defaults, const QString &key, bool fallback)
{
    const QVariant v = defaults.value(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

} // namespace

bool panelEnabled(const UserDefaults &defaults)
{
    return storedSwitch(defaults, panelPreferenceKey.toString(), panelDefaultEnabled);
}

bool pillEnabled(const UserDefaults &defaults)
{
    return storedSwitch(defaults, pillPreferenceKey.toString(), pillDefaultEnabled);
}

std::optional<CoverRGB> color(const QByteArray &rgba, int width, int height)
{
    const auto dominant = CoverColorAnalyzer::dominantColor(rgba, width, height);
    if (!dominant)
        return std::nullopt;
    return clamp(*dominant);
}

} // namespace orvi::CoverTint
