/*
 * Lists every sort order as one row, in allCases order. A row gives its label under both the
 * display and label roles, and the order's int value under the order role.
 */
#include "app/Notes/NoteSortOptionsModel.hpp"

#include "core/Notes/NoteSortOrder.hpp"

namespace orvi {

int NoteSortOptionsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : int(NoteSortOrders::allCases().size());
}

QVariant NoteSortOptionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NoteSortOrder order = NoteSortOrders::allCases().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return NoteSortOrders::label(order);
    case OrderRole:
        return int(order);
    default:
        return {};
    }
}

QHash<int, QByteArray> NoteSortOptionsModel::roleNames() const
{
    return {{LabelRole, "label"}, {OrderRole, "order"}};
}

} // namespace orvi
