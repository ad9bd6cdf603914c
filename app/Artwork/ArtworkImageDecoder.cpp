/*
 * Decodes cover bytes in memory under an allocation limit, and scales large images while decoding.
 */
#include "app/Artwork/ArtworkImageDecoder.hpp"

#include <QBuffer>
#include <QImageReader>

namespace orvi {

QImage ArtworkImageDecoder::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMB);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The header's size lets a large cover decode straight to a smaller size: 1280×960 becomes
    // 640×480. An unknown size decodes at full size.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace orvi
