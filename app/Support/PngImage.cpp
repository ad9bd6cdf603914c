#include "app/Support/PngImage.hpp"

#include <png.h>

namespace orvi::PngImage {

std::optional<QImage> decode(const QByteArray &bytes)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<size_t>(bytes.size())))
        return std::nullopt;
    if (png.width == 0 || png.height == 0 || qint64(png.width) * png.height > kMaxPixels) {
        png_image_free(&png);
        return std::nullopt;
    }
    // BGRA bytes are QImage's ARGB32 words on a little-endian machine, ARGB32 on a big-endian one.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return std::nullopt;
    }
    // On failure libpng has already freed its state.
    if (!png_image_finish_read(&png, nullptr, image.bits(), image.bytesPerLine(), nullptr))
        return std::nullopt;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace orvi::PngImage
