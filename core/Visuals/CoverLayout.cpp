/*
 * Chooses a square or wide box for a cover from its pixel ratio, shrinks a wide box to fit beside
 * text, and hashes a seed into a hue.
 */
#include "core/Visuals/CoverLayout.hpp"

#include <QList>

#include <algorithm>
#include <cmath>

namespace orvi {

std::optional<double> CoverAspects::ratio(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return std::nullopt;
    const double r = width / height;
    if (!std::isfinite(r))
        return std::nullopt;
    return r;
}

CoverAspect CoverAspects::decide(double width, double height)
{
    const std::optional<double> r = ratio(width, height);
    // Ratios from 1.6 to 1.9 inclusive are wide: 1920×1080 gives about 1.78.
    return r && *r >= wideLow && *r <= wideHigh ? CoverAspect::wide16x9 : CoverAspect::square;
}

CoverLayoutSize CoverLayout::size(double imageWidth, double imageHeight, double height, double rowWidth,
    double spacing, double minTextWidth)
{
    const double h = std::isfinite(height) && height > 0 ? height : coverHeight;
    if (CoverAspects::decide(imageWidth, imageHeight) != CoverAspect::wide16x9)
        return {h, h, CoverAspect::square};
    // decide returned wide only because ratio gave a value.
    const double r = *CoverAspects::ratio(imageWidth, imageHeight);
    CoverLayoutSize box {r * h, h, CoverAspect::wide16x9};
    if (std::isfinite(rowWidth) && rowWidth > 0) {
        // Room never drops below the height, so a capped box stays at least as wide as tall: row
        // 300, spacing 8, text 120 leave 172.
        const double room = std::max(h, rowWidth - spacing - minTextWidth);
        if (box.width > room)
            box = {room, room / r, CoverAspect::wide16x9};
    }
    return box;
}

double CoverTileHue::hue(const QString &seed)
{
    quint64 h = 7;
    for (const char32_t c : seed.toUcs4())
        h = (h * 31 + c) % 360;
    return double(h) / 360;
}

} // namespace orvi
