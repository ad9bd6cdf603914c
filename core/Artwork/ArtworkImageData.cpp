#include "core/Artwork/ArtworkImageData.hpp"

namespace orvi {

bool ArtworkImageData::looksLikeImage(const QByteArray &data)
{
    // Requiring at least 12 bytes lets sliced(8, 4) below always read inside the head.
    if (data.size() < 12 || data.size() > maxBytes)
        return false;
    const QByteArrayView head(data.constData(), 12);
    const auto startsWith = [&](QByteArrayView signature) { return head.startsWith(signature); };
    // The TIFF signatures contain a zero byte, so they are given an explicit length of 4; a plain
    // literal would stop before that byte.
    if (startsWith("\x89PNG") || startsWith("\xFF\xD8\xFF") || startsWith("GIF8")
        || startsWith(QByteArrayView("II\x2A\x00", 4)) || startsWith(QByteArrayView("MM\x00\x2A", 4)))
        return true;
    return startsWith("RIFF") && head.sliced(8, 4) == "WEBP";
}

} // namespace orvi
