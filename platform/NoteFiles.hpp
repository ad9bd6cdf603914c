#pragma once

// The notes folders on disk: every file operation the notes model runs on the folder it uses. Each
// call reads the folder afresh; other programs may change it between any two calls.

#include "core/Notes/NoteSummary.hpp"
#include "core/Notes/NotesError.hpp"

#include <QList>
#include <QString>
#include <expected>

namespace orvi {

class NoteFiles {
public:
    enum class Removal { permanently, toTrash };

    virtual ~NoteFiles() = default;

    // Whether a folder is at `path` (a link to a folder counts: the user may choose one).
    virtual bool directoryExists(const QString &path) const = 0;
    // Creates the folder with its parents when missing.
    virtual std::expected<void, NotesError> ensureDirectory(const QString &folder) = 0;
    // The folder's notes, unsorted; empty when the folder is missing or unreadable.
    virtual QList<NoteSummary> list(const QString &folder) const = 0;
    // The whole text of one note.
    virtual std::expected<QString, NotesError> read(const QString &folder, const QString &fileName) const = 0;
    // A new note named after its content ("Nova nota" when empty), unique in the folder; its file name.
    virtual std::expected<QString, NotesError> create(const QString &folder, const QString &content) = 0;
    // Writes the whole text atomically (a missing file is made again).
    virtual std::expected<void, NotesError> save(
        const QString &folder, const QString &fileName, const QString &content)
        = 0;
    // Gives the note's file the name of its title; the note's file name afterwards.
    virtual std::expected<QString, NotesError> renameToMatchTitle(
        const QString &folder, const QString &fileName, const QString &content)
        = 0;
    virtual std::expected<void, NotesError> remove(
        const QString &folder, const QString &fileName, Removal how)
        = 0;
};

} // namespace orvi
