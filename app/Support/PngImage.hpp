#pragma once

// Decodes a PNG with the system's libpng, the library Qt's own PNG reading uses. Unlike QImageReader,
// it reads no image plugin's description first: for the pill's mascot at launch that is a
// millisecond and a half less. Colours come out as sRGB, alpha premultiplied.

#include <QByteArray>
#include <QImage>

#include <optional>

namespace orvi::PngImage {

// Larger images are refused before any pixel is decoded.
inline constexpr qint64 kMaxPixels = 4096LL * 4096;

std::optional<QImage> decode(const QByteArray &bytes);

} // namespace orvi::PngImage
