/*
 * Flattens the keypad layout's rows into one list of keys, each with its grid row and starting
 * column. The keys are exposed to QML through named roles, and rows reports how many layout rows
 * there are. The list is built once, in the constructor, and never changes.
 */
#include "app/Calculator/CalculatorKeypadModel.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

CalculatorKeypadModel::CalculatorKeypadModel(QObject *parent)
    : QAbstractListModel(parent)
{
    const QList<QList<CalcKeyCell>> &layout = CalculatorKeypadLayout::rows();
    for (int row = 0; row < layout.size(); ++row) {
        int column = 0;
        for (const CalcKeyCell &cell : layout.at(row)) {
            m_keys.append(PlacedKey {cell, row, column});
            // Each key starts where the previous spans end: spans 2, 1, 1 start at columns 0, 2
            // and 3.
            column += cell.span;
        }
    }
}

int CalculatorKeypadModel::rowCount(const QModelIndex &parent) const
{
    // A flat list holding every key of every row.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int CalculatorKeypadModel::rows() const
{
    return int(CalculatorKeypadLayout::rows().size());
}

QVariant CalculatorKeypadModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex above keeps row within m_keys.
    const PlacedKey &placed = m_keys.at(index.row());
    const CalcKey &key = placed.cell.key;
    switch (role) {
    case KindRole:
        // The kind goes to QML as a plain int.
        return int(key.kind);
    case DigitRole:
        return key.digit;
    case RowRole:
        return placed.row;
    case ColumnRole:
        return placed.column;
    case SpanRole:
        return placed.cell.span;
    case Qt::DisplayRole:
    case LabelRole:
        return key.label();
    case AccessibilityLabelRole:
        return key.accessibilityLabel();
    case SymbolRole:
        // Backspace shows an icon instead of its label.
        return key.kind == CalcKey::Kind::backspace ? u"delete.left"_s : QString();
    case EmphasizedRole:
        // Operators and the equals key are the keys drawn emphasized.
        return key.isOperator() || key.kind == CalcKey::Kind::equals;
    default:
        return {};
    }
}

QHash<int, QByteArray> CalculatorKeypadModel::roleNames() const
{
    // These names are the roles QML delegates bind to.
    return {{KindRole, "kind"}, {DigitRole, "digit"}, {RowRole, "row"}, {ColumnRole, "column"},
        {SpanRole, "span"}, {LabelRole, "label"}, {AccessibilityLabelRole, "accessibilityLabel"},
        {SymbolRole, "symbol"}, {EmphasizedRole, "emphasized"}};
}

} // namespace orvi
