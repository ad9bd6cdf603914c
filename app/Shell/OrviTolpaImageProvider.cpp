/*
 * Answers Qt Quick image requests by reading the id as a pose and fetching its image from the
 * shared assets. An unknown id or a missing image gives a null image and, when asked for, an
 * invalid size.
 */
#include "app/Shell/OrviTolpaImageProvider.hpp"

#include "app/Shell/OrviTolpaAssets.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

OrviTolpaImageProvider::OrviTolpaImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QUrl OrviTolpaImageProvider::url(OrviTolpaImage pose)
{
    return QUrl(u"image://"_s + name + u'/' + OrviTolpaImages::rawValue(pose));
}

QImage OrviTolpaImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    const auto pose = OrviTolpaImages::fromRaw(id);
    const std::optional<QImage> image = pose ? OrviTolpaAssets::shared()->image(*pose) : std::nullopt;
    if (size)
        *size = image ? image->size() : QSize();
    return image.value_or(QImage());
}

} // namespace orvi
