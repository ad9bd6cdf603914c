/*
 * Exposes the players handed to setPlayers as a flat list model, one row per player with its
 * bundle ID and a button title. The titles are computed on each read from the player's automation
 * state, and any change to the list resets the whole model.
 */
#include "app/Music/MusicPermissionsModel.hpp"

#include "app/Music/MusicTabTexts.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

int MusicPermissionsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_players.size());
}

QVariant MusicPermissionsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid or child indexes before m_players is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlayerStatus &player = m_players[index.row()];
    switch (role) {
    case BundleIDRole:
        return player.bundleID;
    // DisplayRole and TitleRole both give the button title.
    case Qt::DisplayRole:
    case TitleRole:
        return buttonTitle(player);
    default:
        return {};
    }
}

QHash<int, QByteArray> MusicPermissionsModel::roleNames() const
{
    return {{BundleIDRole, "bundleID"}, {TitleRole, "title"}};
}

void MusicPermissionsModel::setPlayers(const QList<PlayerStatus> &players)
{
    // An equal list causes no model reset.
    if (players == m_players)
        return;
    beginResetModel();
    m_players = players;
    endResetModel();
}

QString MusicPermissionsModel::buttonTitle(const PlayerStatus &player)
{
    // Only a denied player gets the settings text; every other state gets the request text.
    if (player.automation.kind == AutomationState::Kind::denied)
        return MusicTabTexts::openAutomationSettings;
    return MusicTabTexts::allowControlOf + MusicTabTexts::playerName(player.bundleID);
}

} // namespace orvi
