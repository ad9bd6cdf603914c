#pragma once

// The rows of the history card: the newest entries of the session's history, newest first, as
// many as the card shows.

#include "core/Calculator/CalcHistory.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class CalculatorHistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the calculator model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, ExpressionRole, ResultRole };
    Q_ENUM(Role)

    // The card lists the six newest entries.
    static constexpr int shownEntries = 6;

    explicit CalculatorHistoryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    // Takes the newest entries of `entries`; nothing happens when they are the rows already shown.
    void setEntries(const QList<CalcHistoryEntry> &entries);

Q_SIGNALS:
    void countChanged();

private:
    QList<CalcHistoryEntry> m_rows;
};

} // namespace orvi
