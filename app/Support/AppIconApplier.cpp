/*
 * Sets or clears the application window icon from the user's choice, looking up the coral image by
 * name in a resource folder.
 */
#include "app/Support/AppIconApplier.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

namespace orvi::AppIconApplier {

namespace {
QString imageNamed(const QString &folder, const QString &name)
{
    // SVG is tried before PNG, so when both exist the SVG wins.
    for (const char *extension : {".svg", ".png"}) {
        const QString path = folder + u'/' + name + QString::fromLatin1(extension);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}
} // namespace

void apply(OrviAppIconChoice choice, const QString &resourceFolder)
{
    if (choice == OrviAppIconChoice::standard) {
        // An empty icon removes any custom icon.
        QGuiApplication::setWindowIcon(QIcon());
        return;
    }
    QString path = imageNamed(resourceFolder, OrviAppIconChoices::coralAssetName);
    // Asset name first, fallback resource second; both missing leaves the icon untouched.
    if (path.isEmpty())
        path = imageNamed(resourceFolder, OrviAppIconChoices::coralFallbackResource);
    if (!path.isEmpty())
        QGuiApplication::setWindowIcon(QIcon(path));
}

} // namespace orvi::AppIconApplier
