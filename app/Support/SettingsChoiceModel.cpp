/*
 * Holds the titles a settings control lists and serves them to views under the single role
 * "title". Replacing the list resets the whole model, and countChanged fires only when the number
 * of titles changes.
 */
#include "app/Support/SettingsChoiceModel.hpp"

namespace orvi {

SettingsChoiceModel::SettingsChoiceModel(QStringList titles, QObject *parent)
    : QAbstractListModel(parent)
    , m_titles(std::move(titles))
{
}

void SettingsChoiceModel::setTitles(const QStringList &titles)
{
    if (titles == m_titles)
        return;
    const bool countChanges = titles.size() != m_titles.size();
    beginResetModel();
    m_titles = titles;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int SettingsChoiceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant SettingsChoiceModel::data(const QModelIndex &index, int role) const
{
    // Any other role, Qt::DisplayRole included, gives an empty variant, as does an index from
    // another model or one with a parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != TitleRole)
        return {};
    return m_titles[index.row()];
}

QHash<int, QByteArray> SettingsChoiceModel::roleNames() const
{
    return {{TitleRole, "title"}};
}

} // namespace orvi
