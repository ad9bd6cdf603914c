#pragma once

// The rows of the notes list as the tab shows them: the notes that match the search, in the list's
// order, each with the text under its title and whether it is the open note.

#include "core/Notes/NoteSummary.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class NotesListModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes model")
public:
    enum Role { FileNameRole = Qt::UserRole + 1, TitleRole, SecondaryTextRole, SelectedRole };
    Q_ENUM(Role)

    explicit NotesListModel(QObject *parent)
        : QAbstractListModel(parent)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row; the secondary text is the preview, or the age of the note relative to
    // `now` when it has none.
    void setRows(const QList<NoteSummary> &notes, const QString &selectedFile, const QDateTime &now);
    void setSelectedFile(const QString &selectedFile);
    // Writes the ages shown in place of a preview again as of now, touching only the rows that change.
    void refreshAges(const QDateTime &now);

    const QList<NoteSummary> &rows() const { return m_rows; }

private:
    QList<NoteSummary> m_rows;
    QStringList m_secondary;
    QString m_selectedFile;
};

} // namespace orvi
