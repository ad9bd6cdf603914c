/*
 * Renders cover thumbnails. `render` crops the source to its centred square and scales it down to
 * the side the screen needs, never up. It samples a bar colour from the unscaled square and stamps
 * the result with a new serial. Results go into a shared cache of `cacheCount` entries keyed by
 * the image's cache key and the side, so repeat calls for the same image and size return the same
 * rendering.
 */
#include "app/Music/CoverRenderer.hpp"

#include "core/Visuals/CoverColorAnalyzer.hpp"

#include <QCache>
#include <QPainter>

namespace orvi {

namespace {

using Entry = std::shared_ptr<const RenderedCover>;

QCache<QString, Entry> &cache()
{
    // QCache owns the heap-allocated Entry wrappers and drops the least recently used ones past
    // cacheCount. The shared_ptr inside keeps an evicted rendering alive for as long as a view
    // holds it.
    static QCache<QString, Entry> instance(CoverRenderer::cacheCount);
    return instance;
}

qint64 &nextSerial()
{
    // Serials start at 1, so a serial of 0 can stand for "no cover" in the views.
    static qint64 serial = 1;
    return serial;
}

QImage centerSquare(const QImage &image)
{
    const int c = std::min(image.width(), image.height());
    if (c <= 0)
        return {};
    if (image.width() == image.height())
        return image;
    // For example, a 300 x 200 image gives c = 200 and a copy starting at x 50, y 0.
    return image.copy((image.width() - c) / 2, (image.height() - c) / 2, c, c);
}

CoverRGB tintOf(const QImage &square)
{
    QImage sample(CoverColorAnalyzer::sampleSide, CoverColorAnalyzer::sampleSide,
        QImage::Format_RGBA8888_Premultiplied);
    // If the sample can't be allocated, the tint falls back to white.
    if (sample.isNull())
        return CoverRGB::white();
    sample.fill(Qt::transparent);
    {
        QPainter painter(&sample);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(sample.rect(), square);
    }
    QByteArray bytes;
    // The rows are copied one by one, 4 bytes per pixel, so the analyzer gets tightly packed RGBA
    // even if scanlines are padded.
    bytes.reserve(sample.width() * sample.height() * 4);
    for (int y = 0; y < sample.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(sample.constScanLine(y)), sample.width() * 4);
    return CoverColorAnalyzer::barColor(bytes, sample.width(), sample.height());
}

} // namespace

std::shared_ptr<const RenderedCover> CoverRenderer::render(const QImage &source, double points, double scale)
{
    if (source.isNull())
        return nullptr;
    const int w = source.width();
    const int h = source.height();
    const int target = CoverPixelMapper::targetPixelSide(points, scale);
    // The side is the target unless the image is smaller. With a target of 54, a 40 x 30 source
    // gives side 30 and a 600 x 600 source gives side 54.
    const int side = w > 0 && h > 0 && std::min(w, h) < target ? std::min(w, h) : target;

    const QString key = QString::number(source.cacheKey()) + u'|' + QString::number(side);
    // A hit also has to match the held source's cache key before it is reused.
    if (const Entry *hit = cache().object(key); hit && (*hit)->source.cacheKey() == source.cacheKey())
        return *hit;

    const QImage square = centerSquare(source);
    if (square.isNull())
        return nullptr;
    // The square is kept whole when it is already no wider than the side.
    QImage kept = square;
    if (side < square.width()) {
        QImage scaled = square.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                            .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!scaled.isNull())
            kept = scaled;
    }
    // Scales of 1 or below are treated as 1, so the size in points never exceeds the size in
    // pixels.
    kept.setDevicePixelRatio(scale > 1 ? scale : 1);

    // The tint comes from the full square, not the scaled copy, so it doesn't depend on the
    // screen.
    auto rendering = std::make_shared<const RenderedCover>(nextSerial()++, source, kept, tintOf(square));
    cache().insert(key, new Entry(rendering));
    return rendering;
}

} // namespace orvi
