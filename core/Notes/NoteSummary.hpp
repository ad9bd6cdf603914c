#pragma once

// One row of the notes list: a note file's name, title, preview, date and, when it can be edited,
// its whole text.

#include <QDateTime>
#include <QString>
#include <optional>

namespace orvi {

struct NoteSummary {
    // The name with its extension; the note's identity everywhere.
    QString fileName;
    QString title;
    QString preview;
    QDateTime modified;
    // Absent for notes that cannot be edited.
    std::optional<QString> text;
    bool tooLarge = false;

    // A file larger than this many bytes is not opened.
    static constexpr qint64 maxEditableBytes = 2'000'000;

    // The summary of a note read whole.
    static NoteSummary editable(const QString &fileName, const QString &text, const QDateTime &modified);
    // The summary of a note over the size limit (the file is not opened).
    static NoteSummary oversized(const QString &fileName, const QDateTime &modified);
    // The summary of a note that could not be read, or not as UTF-8.
    static NoteSummary unreadable(const QString &fileName, const QDateTime &modified);

    // The date of a file whose system reports none.
    static QDateTime noDate();

    friend bool operator==(const NoteSummary &, const NoteSummary &) = default;
};

} // namespace orvi
