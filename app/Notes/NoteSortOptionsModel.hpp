#pragma once

// The entries of the notes list's sort menu: each order's label, in declaration order.

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class NoteSortOptionsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes model")
public:
    // The order's position in the menu is its NotesModel::SortOrder value.
    enum Role { LabelRole = Qt::UserRole + 1, OrderRole };
    Q_ENUM(Role)

    explicit NoteSortOptionsModel(QObject *parent)
        : QAbstractListModel(parent)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace orvi
