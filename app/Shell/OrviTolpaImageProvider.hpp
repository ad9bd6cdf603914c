#pragma once

// Serves "image://orvitolpa/<pose>" to the views: the mascot's images as the shared assets hold
// them, decoded once, without Qt Quick's image loading guessing their format.

#include "core/Layout/OrviTolpaMode.hpp"

#include <QQuickImageProvider>
#include <QUrl>

namespace orvi {

class OrviTolpaImageProvider final : public QQuickImageProvider {
public:
    inline static const QString name = QStringLiteral("orvitolpa");

    OrviTolpaImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static QUrl url(OrviTolpaImage pose);
};

} // namespace orvi
