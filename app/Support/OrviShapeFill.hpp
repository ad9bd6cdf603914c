#pragma once

// An outline given as SVG path data (y downward, from the item's top-left), filled smoothly with a
// colour, or with a vertical gradient from `fillColor` at the top edge to `bottomColor` at the
// bottom. Painted with QPainter on every renderer, so that a closed pill needs no shapes module.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

class OrviShapeFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    // Unset (the default): a solid fill.
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY bottomColorChanged)
public:
    explicit OrviShapeFill(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    QColor bottomColor() const { return m_bottomColor; }
    void setBottomColor(const QColor &color);

    void paint(QPainter *painter) override;

    // The outline of SVG path data made of M, L, H, V, C, Q and Z commands, absolute or relative.
    // Data that stops making sense ends the outline there, as SVG renderers do.
    static QPainterPath parse(QStringView data);

Q_SIGNALS:
    void pathChanged();
    void fillColorChanged();
    void bottomColorChanged();

private:
    QString m_path;
    std::optional<QPainterPath> m_outline;
    QColor m_fillColor = Qt::black;
    QColor m_bottomColor;
};

} // namespace orvi
