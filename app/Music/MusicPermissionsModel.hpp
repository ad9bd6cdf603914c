#pragma once

// The players that run without the Automation permission, as the Music tab lists their buttons:
// "Abrir ajustes de Automação" for a refused one, "Permitir controle de <player>" otherwise.

#include "core/NowPlaying/AutomationState.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class MusicPermissionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MusicPermissionsModel belongs to the Music tab")
public:
    enum Role { BundleIDRole = Qt::UserRole + 1, TitleRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Resets the rows only when the players or their states changed.
    void setPlayers(const QList<PlayerStatus> &players);
    const QList<PlayerStatus> &players() const { return m_players; }

    static QString buttonTitle(const PlayerStatus &player);

private:
    QList<PlayerStatus> m_players;
};

} // namespace orvi
