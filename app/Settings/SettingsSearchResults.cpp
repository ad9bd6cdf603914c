/*
 * Presents a list of settings search matches as a flat list model. setMatches swaps the whole list
 * under a model reset, and data maps each row's catalog entry to the roles that roleNames exposes
 * to QML.
 */
#include "app/Settings/SettingsSearchResults.hpp"

namespace orvi {

SettingsSearchResults::SettingsSearchResults(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SettingsSearchResults::setMatches(const QList<OrviSettingsMatch> &matches)
{
    // An equal list signals no reset, so views keep their rows when a search finds the same
    // matches again.
    if (matches == m_matches)
        return;
    beginResetModel();
    m_matches = matches;
    endResetModel();
}

int SettingsSearchResults::rowCount(const QModelIndex &parent) const
{
    // The model is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_matches.size());
}

QVariant SettingsSearchResults::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and child indexes are rejected before the row is used to index m_matches.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrviSettingsEntry &entry = m_matches[index.row()].entry;
    switch (role) {
    case TitleRole:
        return entry.title;
    case LocationRole:
        return entry.locationText();
    case SummaryRole:
        return entry.summary;
    case OptionRole:
        return QVariant::fromValue(SettingsNavigation::option(entry.id));
    case TabRole:
        return QVariant::fromValue(SettingsNavigation::tab(entry.tab));
    }
    return {};
}

QHash<int, QByteArray> SettingsSearchResults::roleNames() const
{
    return {{TitleRole, "title"}, {LocationRole, "location"}, {SummaryRole, "summary"},
        {OptionRole, "option"}, {TabRole, "tab"}};
}

} // namespace orvi
