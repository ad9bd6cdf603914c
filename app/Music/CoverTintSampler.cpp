/*
 * Computes a cover tint by drawing the whole image, scaled smoothly without cropping, into a
 * transparent 16 x 16 bitmap. Its raw premultiplied RGBA bytes go to CoverTint::color.
 */
#include "app/Music/CoverTintSampler.hpp"

#include "core/Visuals/CoverTint.hpp"

#include <QPainter>

namespace orvi::CoverTintSampler {

std::optional<CoverRGB> tint(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    constexpr int side = 16;
    QImage bitmap(side, side, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, side, side), image);
    }
    // A 16-pixel RGBA row is 64 bytes, so the whole buffer is 16 x 16 x 4 bytes with no padding.
    const QByteArray rgba(reinterpret_cast<const char *>(bitmap.constBits()), bitmap.sizeInBytes());
    return CoverTint::color(rgba, side, side);
}

} // namespace orvi::CoverTintSampler
