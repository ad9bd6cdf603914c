#pragma once

// A colour in the sRGB space, each channel 0…1: a cover's dominant colour, its tint, the bar colour.

namespace orvi {

struct CoverRGB {
    double red = 0;
    double green = 0;
    double blue = 0;

    CoverRGB() = default;
    // Channels outside 0…1 are brought into it; a channel that is not a number counts as 0.
    CoverRGB(double red, double green, double blue);

    static CoverRGB white() { return {1, 1, 1}; }

    // The WCAG relative luminance of the colour.
    double relativeLuminance() const;
    // This colour moved toward `other` by `amount` (0…1) per channel.
    CoverRGB mixed(const CoverRGB &other, double amount) const;

    friend bool operator==(const CoverRGB &, const CoverRGB &) = default;
};

} // namespace orvi
