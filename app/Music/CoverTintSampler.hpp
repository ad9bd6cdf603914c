#pragma once

// The cover tint of an image: drawn, scaled, into a 16 x 16 premultiplied RGBA bitmap, whose
// dominant colour becomes the tint.

#include "core/Visuals/CoverRGB.hpp"

#include <QImage>
#include <optional>

namespace orvi::CoverTintSampler {

std::optional<CoverRGB> tint(const QImage &image);

} // namespace orvi::CoverTintSampler
