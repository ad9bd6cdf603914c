#pragma once

// One row of the notes list: a note file's name, title, preview and date, and the folded text the
// search looks in. The note's text itself is not kept: it is read when the note is opened.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace orvi {

// One state of a note file: its content's modification time, its size and the file's identity.
// Reading an unchanged file again gives the same stamp; a save or another program's write
// changes it.
struct NoteStamp {
    qint64 modifiedNs = 0;
    qint64 size = -1;
    quint64 inode = 0;

    friend bool operator==(const NoteStamp &, const NoteStamp &) = default;
};

struct NoteSummary {
    // The name with its extension; the note's identity everywhere.
    QString fileName;
    QString title;
    QString preview;
    QDateTime modified;
    bool tooLarge = false;
    // The title and the text (the preview when the text cannot be read) as the search looks at
    // them, folded once when the note is read or saved.
    QByteArray searchText;
    // The file as it was read; a listing that finds the same stamp keeps this summary as it is.
    NoteStamp stamp;

    // A file larger than this many bytes is not opened.
    static constexpr qint64 maxEditableBytes = 2'000'000;

    // The summary of a note read whole.
    static NoteSummary editable(
        const QString &fileName, QStringView text, const QDateTime &modified, const NoteStamp &stamp = {});
    // The summary of a note over the size limit (the file is not opened).
    static NoteSummary oversized(
        const QString &fileName, const QDateTime &modified, const NoteStamp &stamp = {});
    // The summary of a note that could not be read, or not as UTF-8.
    static NoteSummary unreadable(
        const QString &fileName, const QDateTime &modified, const NoteStamp &stamp = {});

    // The date of a file whose system reports none.
    static QDateTime noDate();

    friend bool operator==(const NoteSummary &, const NoteSummary &) = default;
};

} // namespace orvi
