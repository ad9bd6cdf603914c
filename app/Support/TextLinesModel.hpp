#pragma once

// Lines of text a view lists one under the other, each with its place from 1.

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class TextLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { LineRole = Qt::UserRole + 1, NumberRole };

    explicit TextLinesModel(QObject *parent = nullptr);

    // Resets the list only when the lines differ.
    void setLines(const QStringList &lines);
    const QStringList &lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QStringList m_lines;
};

} // namespace orvi
