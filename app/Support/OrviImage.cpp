/*
 * A painted item that draws its image scaled to cover the item, centred, and clipped to a rounded
 * rectangle of `radius`. The setters repaint and emit only on a real change.
 */
#include "app/Support/OrviImage.hpp"

#include <QPainter>
#include <QPainterPath>

namespace orvi {

OrviImage::OrviImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void OrviImage::setImage(const QImage &image)
{
    // Copies of a QImage share a cache key, so the same image set again is skipped without
    // comparing pixels.
    if (m_image.cacheKey() == image.cacheKey())
        return;
    m_image = image;
    Q_EMIT imageChanged();
    update();
}

void OrviImage::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void OrviImage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QSizeF source = QSizeF(m_image.size());
    const QSizeF box(width(), height());
    // Example: a 200×100 image in a 100×100 box is scaled to 200×100 and placed at x = −50, so 50
    // pixels are cut from each side.
    const QSizeF fill = source.scaled(box, Qt::KeepAspectRatioByExpanding);
    const QRectF target(
        (box.width() - fill.width()) / 2, (box.height() - fill.height()) / 2, fill.width(), fill.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(), box), m_radius, m_radius);
    painter->setClipPath(clip);
    painter->drawImage(target, m_image);
}

} // namespace orvi
