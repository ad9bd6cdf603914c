/*
 * Holds a copy of the rows handed in, plus a parallel list of the text under each title, index for
 * index. setRows rebuilds both with a full reset. refreshAges and setSelectedFile emit dataChanged
 * only for the rows whose value changes.
 */
#include "app/Notes/NotesListModel.hpp"

#include "core/Text/RelativeDate.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

int NotesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NotesListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NoteSummary &note = m_rows.at(index.row());
    switch (role) {
    case FileNameRole:
        return note.fileName;
    case Qt::DisplayRole:
    case TitleRole:
        return note.title;
    case SecondaryTextRole:
        return m_secondary.at(index.row());
    case SelectedRole:
        // An empty selection selects no row, not even one with an empty file name.
        return !m_selectedFile.isEmpty() && note.fileName == m_selectedFile;
    default:
        return {};
    }
}

QHash<int, QByteArray> NotesListModel::roleNames() const
{
    return {{FileNameRole, "fileName"}, {TitleRole, "title"}, {SecondaryTextRole, "secondaryText"},
        {SelectedRole, "selected"}};
}

void NotesListModel::setRows(
    const QList<NoteSummary> &notes, const QString &selectedFile, const QDateTime &now)
{
    beginResetModel();
    m_rows = notes;
    m_selectedFile = selectedFile;
    m_secondary.clear();
    // Appended in row order, so m_secondary stays as long as m_rows; the at() in data relies on
    // this.
    for (const NoteSummary &note : notes)
        m_secondary.append(
            note.preview.isEmpty() ? RelativeDate::shortText(note.modified, now) : note.preview);
    endResetModel();
}

void NotesListModel::refreshAges(const QDateTime &now)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const NoteSummary &note = m_rows.at(row);
        // A row with a preview never shows an age, so it needs no refresh.
        if (!note.preview.isEmpty())
            continue;
        QString age = RelativeDate::shortText(note.modified, now);
        // An age whose text is unchanged (still the same day, say) emits nothing.
        if (age == m_secondary.at(row))
            continue;
        m_secondary[row] = std::move(age);
        Q_EMIT dataChanged(index(row), index(row), {SecondaryTextRole});
    }
}

void NotesListModel::setSelectedFile(const QString &selectedFile)
{
    if (selectedFile == m_selectedFile)
        return;
    // The previous name is kept so that both the old and the new selected rows are signalled; a
    // name found in no row signals nothing.
    const QString previous = std::exchange(m_selectedFile, selectedFile);
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString &name = m_rows.at(row).fileName;
        if (name == previous || name == selectedFile)
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
}

} // namespace orvi
