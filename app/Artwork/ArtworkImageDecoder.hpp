#pragma once

// Cover bytes from outside turned into an image: read through QImageReader with an allocation
// limit, decoded straight at the size the cover views and the colour analysis need. Thread-safe.

#include <QByteArray>
#include <QImage>

namespace orvi::ArtworkImageDecoder {

// The largest side a decoded cover keeps (the largest cover view, at twice its points).
inline constexpr int maxSide = 640;
// Refuses images whose decoding would take more memory than this.
inline constexpr int allocationLimitMB = 64;

// Null when the bytes do not decode.
QImage decode(const QByteArray &bytes);

} // namespace orvi::ArtworkImageDecoder
