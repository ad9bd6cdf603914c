#pragma once

// Whether downloaded or cached bytes are a cover image: a bounded size and a known signature.

#include <QByteArray>

namespace orvi::ArtworkImageData {

inline constexpr qsizetype maxBytes = 6 * 1024 * 1024;

// PNG, JPEG, GIF, WebP or TIFF, 12 bytes to maxBytes; decided on the first 12 bytes.
bool looksLikeImage(const QByteArray &data);

} // namespace orvi::ArtworkImageData
