#pragma once

// The mascot's pose images, loaded once from the application's resources, and whether every pose
// is there (asked once per run: a missing image keeps the mascot off until the next launch).

#include "core/Layout/OrviTolpaMode.hpp"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace orvi {

class OrviTolpaAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Looks for "<name>.png" in `root`, then in its subfolder "Tolpa".
    explicit OrviTolpaAssets(QString root, QObject *parent = nullptr);

    // The instance over the application's own resources.
    static OrviTolpaAssets *shared();
    static OrviTolpaAssets *create(QQmlEngine *, QJSEngine *);

    // None when the image cannot be loaded; failures are not remembered.
    std::optional<QImage> image(OrviTolpaImage pose);
    bool isAvailable();
    // What the views draw for a pose ("headphones" or "looking"): the image served by
    // OrviTolpaImageProvider from the shared instance; empty when it is missing.
    Q_INVOKABLE QUrl url(const QString &pose);
    // The file a pose is read from.
    std::optional<QString> pathOf(OrviTolpaImage pose) const;

private:
    QString m_root;
    QHash<QString, QImage> m_cache;
    std::optional<bool> m_available;
};

} // namespace orvi
