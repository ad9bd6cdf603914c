/*
 * List model for QML over the front of the history it is given, at most shownEntries rows, with
 * id, expression and result roles.
 */
#include "app/Calculator/CalculatorHistoryModel.hpp"

namespace orvi {

CalculatorHistoryModel::CalculatorHistoryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int CalculatorHistoryModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : count();
}

QVariant CalculatorHistoryModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a child index gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CalcHistoryEntry &entry = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return entry.id;
    // The display role falls back to the expression.
    case Qt::DisplayRole:
    case ExpressionRole:
        return entry.expression;
    case ResultRole:
        return entry.result;
    default:
        return {};
    }
}

QHash<int, QByteArray> CalculatorHistoryModel::roleNames() const
{
    return {{IdRole, "entryId"}, {ExpressionRole, "expression"}, {ResultRole, "result"}};
}

void CalculatorHistoryModel::setEntries(const QList<CalcHistoryEntry> &entries)
{
    // Takes the first entries only: 10 entries give 6 rows, 3 give 3.
    const QList<CalcHistoryEntry> rows = entries.first(std::min<qsizetype>(entries.size(), shownEntries));
    // Identical rows skip the model reset.
    if (rows == m_rows)
        return;
    const int before = count();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    // countChanged goes out only when the size differs; replacing 6 rows with 6 others resets the
    // model without it.
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace orvi
