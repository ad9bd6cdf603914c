/*
 * Loads the mascot's pose PNGs from a root folder, caches each decoded image by its asset name,
 * and answers whether every pose loads. image is the only loading path: isAvailable and url both
 * go through it. A pose they load is therefore already cached for the image provider, which reads
 * the shared instance.
 */
#include "app/Shell/OrviTolpaAssets.hpp"

#include "app/Shell/OrviTolpaImageProvider.hpp"
#include "app/Support/PngImage.hpp"

#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

OrviTolpaAssets::OrviTolpaAssets(QString root, QObject *parent)
    : QObject(parent)
    , m_root(std::move(root))
{
}

OrviTolpaAssets *OrviTolpaAssets::shared()
{
    // Made on the first call and reused afterwards; nothing here deletes it.
    static OrviTolpaAssets *instance = new OrviTolpaAssets(u":/qt/qml/Orvi/Support/resources"_s);
    return instance;
}

OrviTolpaAssets *OrviTolpaAssets::create(QQmlEngine *, QJSEngine *)
{
    OrviTolpaAssets *instance = shared();
    // C++ ownership keeps the QML engine from deleting the object that shared() keeps returning.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

std::optional<QString> OrviTolpaAssets::pathOf(OrviTolpaImage pose) const
{
    const QString file = OrviTolpaImages::assetName(pose) + u".png"_s;
    // The root is tried before its Tolpa subfolder, so a file present in both places is read from
    // the root.
    for (const QString &path : {m_root + u'/' + file, m_root + u"/Tolpa/"_s + file})
        if (QFileInfo(path).isFile())
            return path;
    return std::nullopt;
}

std::optional<QImage> OrviTolpaAssets::image(OrviTolpaImage pose)
{
    const QString name = OrviTolpaImages::assetName(pose);
    if (const auto it = m_cache.constFind(name); it != m_cache.constEnd())
        return *it;
    const auto path = pathOf(pose);
    if (!path)
        return std::nullopt;
    // Decoded as the PNG it is, without Qt's image reader: that first reads the descriptions of
    // every image plugin of the system, and the pill's mascot is made while it maps at launch.
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QImage> loaded = PngImage::decode(file.readAll());
    if (!loaded)
        return std::nullopt;
    m_cache.insert(name, *loaded);
    return loaded;
}

bool OrviTolpaAssets::isAvailable()
{
    if (m_available)
        return *m_available;
    bool all = true;
    // image is on the left of &&, so it runs for every pose even after one fails, and every
    // loadable pose ends up cached.
    for (OrviTolpaImage pose : OrviTolpaImages::allCases())
        all = image(pose).has_value() && all;
    m_available = all;
    return all;
}

QUrl OrviTolpaAssets::url(const QString &pose)
{
    const auto parsed = OrviTolpaImages::fromRaw(pose);
    // An unknown pose name or an image that fails to load gives an empty URL.
    if (!parsed || !image(*parsed))
        return {};
    return OrviTolpaImageProvider::url(*parsed);
}

} // namespace orvi
