#pragma once

// The notes folders on disk: every file operation the notes model runs on the folder it uses. Each
// call reads the folder afresh; other programs may change it between any two calls. Listing and
// sweeping may run on a worker thread, beside the other operations on the main thread.

#include "core/Notes/NoteSummary.hpp"
#include "core/Notes/NotesError.hpp"

#include <QList>
#include <QString>
#include <expected>
#include <optional>

namespace orvi {

// A note's file as it was read or written: the stamp, and a hash of the bytes.
struct NoteVersion {
    NoteStamp stamp;
    quint64 hash = 0;

    friend bool operator==(const NoteVersion &, const NoteVersion &) = default;
};

struct NoteContent {
    QString text;
    NoteVersion version;
};

// A note just made: its file name, and the version written (never read back: another program may
// write the file in the meantime).
struct NoteCreated {
    QString fileName;
    NoteVersion version;
};

// A save's outcome. When another program put its file in place at the very instant of the swap,
// that file was taken out and kept under a note name of its own, named here.
struct NoteSaved {
    NoteVersion version;
    QString keptAside;
};

struct NoteListing {
    // Unsorted.
    QList<NoteSummary> notes;
    // Note files left out: names that are not valid UTF-8 (no text can name them again), and
    // symbolic links (never followed in a folder of the user's).
    int namesNotUtf8 = 0;
    int links = 0;
};

class NoteFiles {
public:
    enum class Removal { permanently, toTrash };

    virtual ~NoteFiles() = default;

    // Whether a folder is at `path` (a link to a folder counts: the user may choose one).
    virtual bool directoryExists(const QString &path) const = 0;
    // Whether a file is at `folder`/`fileName`.
    virtual bool fileExists(const QString &folder, const QString &fileName) const = 0;
    // Creates the folder with its missing parents, private to the user (0700); an existing folder
    // keeps its mode.
    virtual std::expected<void, NotesError> ensureDirectory(const QString &folder) = 0;
    // The folder's notes; empty when the folder is missing or unreadable. A file whose stamp is
    // that of its summary in `known` keeps that summary without being read again.
    virtual NoteListing list(const QString &folder, const QList<NoteSummary> &known) const = 0;
    // The whole text of one note.
    virtual std::expected<NoteContent, NotesError> read(
        const QString &folder, const QString &fileName) const = 0;
    // A new note named after its content ("Nova nota" when empty), unique in the folder, which is
    // made when missing.
    virtual std::expected<NoteCreated, NotesError> create(const QString &folder, const QString &content) = 0;
    // Writes the whole text atomically (a missing file is made again); the version written. With
    // `over`, only over a file that still holds that version's bytes: one another program wrote
    // since is left as it is, and the error is changedMeanwhile. One written in the instant between
    // that look and the swap is kept aside (see NoteSaved).
    virtual std::expected<NoteSaved, NotesError> save(const QString &folder, const QString &fileName,
        const QString &content, const std::optional<NoteVersion> &over)
        = 0;
    // Whether the file now holds other bytes than `version` says; false when it is gone.
    virtual bool hasChangedSince(
        const QString &folder, const QString &fileName, const NoteVersion &version) const = 0;
    // Gives the note's file the name of its title; the note's file name afterwards.
    virtual std::expected<QString, NotesError> renameToMatchTitle(
        const QString &folder, const QString &fileName, const QString &content)
        = 0;
    virtual std::expected<void, NotesError> remove(
        const QString &folder, const QString &fileName, Removal how)
        = 0;
    // Removes the temporary files that saves cut short left in the folder (those of Orvi's own
    // atomic writes, last changed before `before`); how many.
    virtual int sweepTemporaryFiles(const QString &folder, const QDateTime &before) = 0;
};

} // namespace orvi
