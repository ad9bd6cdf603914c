#pragma once

// The WCAG contrast between two colours, and a colour laid over another at its opacity, for tests
// that judge whether text is legible on what is drawn under it.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace orvi::test {

inline double channelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of an sRGB pixel.
inline double luminance(QRgb pixel)
{
    return 0.2126 * channelLuminance(qRed(pixel)) + 0.7152 * channelLuminance(qGreen(pixel))
        + 0.0722 * channelLuminance(qBlue(pixel));
}

inline double contrast(QRgb a, QRgb b)
{
    const auto [low, high] = std::minmax(luminance(a), luminance(b));
    return (high + 0.05) / (low + 0.05);
}

// `top` at its alpha over the opaque `under`.
inline QRgb over(const QColor &top, QRgb under)
{
    const double a = top.alphaF();
    const auto mix = [a](int t, int u) { return int(std::lround(a * t + (1 - a) * u)); };
    return qRgb(mix(top.red(), qRed(under)), mix(top.green(), qGreen(under)), mix(top.blue(), qBlue(under)));
}

} // namespace orvi::test
