/*
 * Builds the Home tab's view model from the music model, shortcut store and Accessibility model,
 * and keeps QML from taking ownership of it or its parts.
 */
#include "app/Home/HomeModel.hpp"

#include "core/Home/OrviHomeLayout.hpp"

#include <QQmlEngine>

namespace orvi {

HomeModel::HomeModel(MusicModel &music, OrviShortcutStore &store, HomeAccessibilityModel &accessibility,
    std::function<void(const QUrl &)> openUrl, const std::optional<QString> &shortVersion, QObject *parent)
    : QObject(parent)
    , m_music(music)
    , m_shortcuts(store, HomeShortcutPictures::shared(), std::move(openUrl))
    , m_accessibility(accessibility)
    , m_versionText(OrviVersionLabel::text(shortVersion))
{
    // The tab's views borrow all of them; QML must never delete them.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_music, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_shortcuts, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_accessibility, QQmlEngine::CppOwnership);
}

void HomeModel::addShortcut()
{
    if (onAddShortcut)
        onAddShortcut();
}

} // namespace orvi
