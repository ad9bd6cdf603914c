/*
 * Serves an import preview to QML as a flat list, one row per BackupChange. setChanges replaces
 * everything through a model reset and precomputes each row's display line, so data only looks
 * values up by row and role.
 */
#include "app/Settings/BackupChangesModel.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

BackupChangesModel::BackupChangesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QString BackupChangesModel::line(const BackupChange &c)
{
    return c.section + u" · "_s + c.label + u": "_s + c.from + u" → "_s + c.to;
}

void BackupChangesModel::setChanges(const QList<BackupChange> &changes)
{
    // An equal list causes no reset, which keeps the view's scroll and selection.
    if (changes == m_changes)
        return;
    // Measured before the swap: a same-size list with new contents resets rows without emitting
    // countChanged.
    const bool countChanges = changes.size() != m_changes.size();
    beginResetModel();
    m_changes = changes;
    // m_lines stays parallel to m_changes, indexed by row.
    m_lines.clear();
    for (const BackupChange &change : m_changes)
        m_lines.append(line(change));
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int BackupChangesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_changes.size());
}

QVariant BackupChangesModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range or child indexes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BackupChange &c = m_changes.at(index.row());
    switch (role) {
    case IdRole:
        return c.id;
    case SectionRole:
        return c.section;
    case LabelRole:
        return c.label;
    case FromRole:
        return c.from;
    case ToRole:
        return c.to;
    case Qt::DisplayRole:
    // DisplayRole and LineRole both return the precomputed line.
    case LineRole:
        return m_lines.at(index.row());
    }
    return {};
}

QHash<int, QByteArray> BackupChangesModel::roleNames() const
{
    return {{IdRole, "changeID"}, {SectionRole, "section"}, {LabelRole, "label"}, {FromRole, "from"},
        {ToRole, "to"}, {LineRole, "line"}};
}

} // namespace orvi
