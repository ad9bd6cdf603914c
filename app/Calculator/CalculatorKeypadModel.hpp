#pragma once

// The keypad's keys as the tab lays them out: each key with its place on the grid (row, first
// column, columns spanned), its label or symbol and whether it stands out.

#include "core/Calculator/CalculatorKeypadLayout.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class CalculatorKeypadModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by CalculatorLayout")
    Q_PROPERTY(int rows READ rows CONSTANT)
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        DigitRole,
        RowRole,
        ColumnRole,
        SpanRole,
        LabelRole,
        AccessibilityLabelRole,
        SymbolRole,
        EmphasizedRole,
    };
    Q_ENUM(Role)

    explicit CalculatorKeypadModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rows of keys on the grid.
    int rows() const;

private:
    struct PlacedKey {
        CalcKeyCell cell;
        int row = 0;
        int column = 0;
    };
    QList<PlacedKey> m_keys;
};

} // namespace orvi
