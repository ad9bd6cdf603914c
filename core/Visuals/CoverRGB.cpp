/*
 * Keeps each colour channel in 0…1 and computes WCAG luminance and per-channel mixes.
 */
#include "core/Visuals/CoverRGB.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {

double unit(double v)
{
    if (!(v > 0)) // also catches NaN
        return 0;
    return std::min(v, 1.0);
}

double linear(double c)
{
    // sRGB transfer curve: channels up to 0.04045 are linear, higher ones follow the 2.4 power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

CoverRGB::CoverRGB(double r, double g, double b)
    : red(unit(r))
    , green(unit(g))
    , blue(unit(b))
{
}

double CoverRGB::relativeLuminance() const
{
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

CoverRGB CoverRGB::mixed(const CoverRGB &other, double amount) const
{
    // Amount is clamped, and the constructor clamps the result.
    const double a = unit(amount);
    return {red + (other.red - red) * a, green + (other.green - green) * a, blue + (other.blue - blue) * a};
}

} // namespace orvi
