#pragma once

// What the Home tab reads: the music card, the link row, the Accessibility card and the version.

#include "app/Home/HomeAccessibilityModel.hpp"
#include "app/Home/HomeMusicCard.hpp"
#include "app/Home/HomeShortcutsModel.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class HomeModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("HomeModel belongs to the Home module")
    Q_PROPERTY(orvi::HomeMusicCard *music READ music CONSTANT)
    Q_PROPERTY(orvi::HomeShortcutsModel *shortcuts READ shortcuts CONSTANT)
    Q_PROPERTY(orvi::HomeAccessibilityModel *accessibility READ accessibility CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
public:
    // Everything given must outlive the model.
    HomeModel(MusicModel &music, OrviShortcutStore &store, HomeAccessibilityModel &accessibility,
        std::function<void(const QUrl &)> openUrl, const std::optional<QString> &shortVersion,
        QObject *parent = nullptr);

    HomeMusicCard *music() { return &m_music; }
    HomeShortcutsModel *shortcuts() { return &m_shortcuts; }
    HomeAccessibilityModel *accessibility() { return &m_accessibility; }
    QString versionText() const { return m_versionText; }

    // The add tile.
    Q_INVOKABLE void addShortcut();

    std::function<void()> onAddShortcut;

private:
    HomeMusicCard m_music;
    HomeShortcutsModel m_shortcuts;
    HomeAccessibilityModel &m_accessibility;
    QString m_versionText;
};

} // namespace orvi
