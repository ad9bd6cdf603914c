#pragma once

// Values a surface hands down to everything drawn on it, the way a view environment does:
// `OrviEnvironment.rendering` on any item reads the nearest ancestor's value that was set
// (OrviEnvironment.Solid outside any surface).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickItem;

namespace orvi {

class OrviEnvironment final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("OrviEnvironment is an attached property")
    QML_ATTACHED(orvi::OrviEnvironment)
    Q_PROPERTY(orvi::OrviEnvironment::Rendering rendering READ rendering WRITE setRendering RESET
            resetRendering NOTIFY renderingChanged)
public:
    // How a surface is drawn, in the order of the core's SurfaceRendering.
    enum Rendering { LiquidGlass, Material, Solid };
    Q_ENUM(Rendering)

    explicit OrviEnvironment(QObject *attachee);
    static OrviEnvironment *qmlAttachedProperties(QObject *object);

    Rendering rendering() const;
    void setRendering(Rendering rendering);
    void resetRendering();

Q_SIGNALS:
    void renderingChanged();

private:
    static void notifyBelow(QQuickItem *item);

    QPointer<QQuickItem> m_item;
    std::optional<Rendering> m_rendering;
};

} // namespace orvi
