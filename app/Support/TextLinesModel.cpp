/*
 * Serves a list of lines to views. Each row gives its text under "line" or the display role, and
 * its place under "number". A new list resets the model, and countChanged fires only when the
 * length changes.
 */
#include "app/Support/TextLinesModel.hpp"

namespace orvi {

TextLinesModel::TextLinesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void TextLinesModel::setLines(const QStringList &lines)
{
    if (lines == m_lines)
        return;
    const bool countChanges = lines.size() != m_lines.size();
    beginResetModel();
    m_lines = lines;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int TextLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TextLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == LineRole || role == Qt::DisplayRole)
        return m_lines.at(index.row());
    // The number is derived from the row and not stored, so row 0 shows 1.
    if (role == NumberRole)
        return index.row() + 1;
    return {};
}

QHash<int, QByteArray> TextLinesModel::roleNames() const
{
    return {{LineRole, "line"}, {NumberRole, "number"}};
}

} // namespace orvi
