/*
 * Paints the tray bolt as a vector path through a QIcon engine, so every size the tray asks for is
 * drawn fresh rather than scaled from a bitmap. Both pixmap functions draw through paint(), and
 * clone() returns a new engine, since the engine holds no state.
 */
#include "app/Support/TrayBoltIcon.hpp"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace orvi::TrayBoltIcon {

namespace {

// The outline in a 64 × 64 box.
constexpr QPointF outline[] = {{37, 4}, {12, 36}, {29, 36}, {25, 60}, {52, 26}, {34, 26}};
constexpr double box = 64;
constexpr double strokeWidth = 3;
constexpr QRgb fill = 0xfff5f5f5;
constexpr QRgb stroke = 0xff111111;

class Engine final : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The bolt is fitted as a square into the smaller side and centred on the other. A 32 × 24
        // rect gives side 24 and an offset of 4 across.
        const double side = std::min(rect.width(), rect.height());
        if (side <= 0)
            return;
        QPainterPath path;
        path.addPolygon(QPolygonF(std::begin(outline), std::end(outline)));
        path.closeSubpath();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        // The scale maps the pen as well as the outline, so the stroke is 3/64 of the side: 1.5 px
        // at side 32.
        painter->scale(side / box, side / box);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        painter->setPen(
            QPen(QColor::fromRgba(stroke), strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(QColor::fromRgba(fill));
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Starting transparent keeps the area around the bolt clear.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // `size` is in device pixels already.
        QPixmap drawn = pixmap(size, mode, state);
        // The ratio only labels the pixmap, so it is shown at size divided by scale in logical
        // pixels.
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }

    QIconEngine *clone() const override { return new Engine; }
    QString key() const override { return QStringLiteral("orvi-tray-bolt"); }
};

} // namespace

QIcon make()
{
    return QIcon(new Engine);
}

} // namespace orvi::TrayBoltIcon
