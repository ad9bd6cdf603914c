#pragma once

// How a cover is framed: a landscape picture (about 16:9) gets a wide box, anything else a square;
// and the hue of the tile drawn where a cover is missing.

#include <QString>
#include <optional>

namespace orvi {

enum class CoverAspect { square, wide16x9 };

namespace CoverAspects {
inline constexpr double wideLow = 1.6;
inline constexpr double wideHigh = 1.9;
// Width over height when both are finite and positive.
std::optional<double> ratio(double width, double height);
CoverAspect decide(double width, double height);
} // namespace CoverAspects

struct CoverLayoutSize {
    double width = 0;
    double height = 0;
    CoverAspect aspect = CoverAspect::square;

    friend bool operator==(const CoverLayoutSize &, const CoverLayoutSize &) = default;
};

namespace CoverLayout {
inline constexpr double coverHeight = 84;
inline constexpr double minTextWidth = 120;
// The box for a picture of the given pixel size at `height` (84 when not a positive number). A
// positive row width caps a wide box at the room left beside `minTextWidth`, never below square.
CoverLayoutSize size(double imageWidth, double imageHeight, double height, double rowWidth, double spacing,
    double minTextWidth);
} // namespace CoverLayout

namespace CoverTileHue {
// 0 ≤ hue < 1, fixed by the seed's code points; an empty seed gives 7/360.
double hue(const QString &seed);
} // namespace CoverTileHue

} // namespace orvi
