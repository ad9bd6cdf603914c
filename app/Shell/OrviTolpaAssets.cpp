#include "app/Shell/OrviTolpaAssets.hpp"

#include "app/Shell/OrviTolpaImageProvider.hpp"

#include <QFileInfo>
#include <QImageReader>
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
    static OrviTolpaAssets *instance = new OrviTolpaAssets(u":/qt/qml/Orvi/Support/resources"_s);
    return instance;
}

OrviTolpaAssets *OrviTolpaAssets::create(QQmlEngine *, QJSEngine *)
{
    OrviTolpaAssets *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

std::optional<QString> OrviTolpaAssets::pathOf(OrviTolpaImage pose) const
{
    const QString file = OrviTolpaImages::assetName(pose) + u".png"_s;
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
    // Read as the PNG it is: left to guess the format, Qt's reader first loads every image plugin
    // of the system, which costs the pill's start-up a seventh of its time and a megabyte.
    QImageReader reader(*path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return std::nullopt;
    m_cache.insert(name, loaded);
    return loaded;
}

bool OrviTolpaAssets::isAvailable()
{
    if (m_available)
        return *m_available;
    bool all = true;
    for (OrviTolpaImage pose : OrviTolpaImages::allCases())
        all = image(pose).has_value() && all;
    m_available = all;
    return all;
}

QUrl OrviTolpaAssets::url(const QString &pose)
{
    const auto parsed = OrviTolpaImages::fromRaw(pose);
    if (!parsed || !image(*parsed))
        return {};
    return OrviTolpaImageProvider::url(*parsed);
}

} // namespace orvi
