#pragma once

// Values a surface hands down to everything drawn on it, the way a view environment does:
// `OrviEnvironment.rendering` on any item reads the nearest ancestor's value that was set
// ("liquidGlass", "material" or "solid"; "solid" outside any surface).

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
    Q_PROPERTY(
        QString rendering READ rendering WRITE setRendering RESET resetRendering NOTIFY renderingChanged)
public:
    explicit OrviEnvironment(QObject *attachee);
    static OrviEnvironment *qmlAttachedProperties(QObject *object);

    QString rendering() const;
    void setRendering(const QString &rendering);
    void resetRendering();

Q_SIGNALS:
    void renderingChanged();

private:
    static void notifyBelow(QQuickItem *item);

    QPointer<QQuickItem> m_item;
    std::optional<QString> m_rendering;
};

} // namespace orvi
