#pragma once

// Notes folders in memory, with the naming rules of the real ones and switches that make each kind
// of operation fail.

#include "platform/Clock.hpp"
#include "platform/NoteFiles.hpp"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace orvi {

class SimNoteFiles final : public NoteFiles {
public:
    enum class Content { text, oversized, unreadable };

    explicit SimNoteFiles(const Clock &clock);

    bool directoryExists(const QString &path) const override { return m_folders.contains(path); }
    bool fileExists(const QString &folder, const QString &fileName) const override
    {
        const auto files = m_files.constFind(folder);
        return files != m_files.cend() && files->contains(fileName);
    }
    std::expected<void, NotesError> ensureDirectory(const QString &folder) override;
    NoteListing list(const QString &folder, const QList<NoteSummary> &known) const override;
    std::expected<NoteContent, NotesError> read(
        const QString &folder, const QString &fileName) const override;
    std::expected<NoteCreated, NotesError> create(const QString &folder, const QString &content) override;
    std::expected<NoteSaved, NotesError> save(const QString &folder, const QString &fileName,
        const QString &content, const std::optional<NoteVersion> &over) override;
    bool hasChangedSince(
        const QString &folder, const QString &fileName, const NoteVersion &version) const override;
    std::expected<QString, NotesError> renameToMatchTitle(
        const QString &folder, const QString &fileName, const QString &content) override;
    std::expected<void, NotesError> remove(
        const QString &folder, const QString &fileName, Removal how) override;
    // A write in memory is never cut short: there is nothing to sweep.
    int sweepTemporaryFiles(const QString &, const QDateTime &) override { return 0; }

    // What other programs do to the folders.
    void addFolder(const QString &path) { m_folders.insert(path); }
    void removeFolder(const QString &path);
    // Puts a file in the folder (made when missing), dated now; a file put again gets a new stamp.
    void put(
        const QString &folder, const QString &fileName, const QString &text, Content content = Content::text);
    void removeExternally(const QString &folder, const QString &fileName);
    // Text another program writes to the next saved note in the instant between the save's look and
    // its swap: the save stands and that file is kept aside under a name of its own.
    std::optional<QString> writtenAtTheSwap;

    std::optional<QString> textOf(const QString &folder, const QString &fileName) const;
    // The folder's names, sorted.
    QStringList fileNames(const QString &folder) const;

    // Failures: writes (saves and creations), creating folders, renames, permanent removals and
    // moves to the Trash.
    bool failWrites = false;
    bool failFolders = false;
    bool failRenames = false;
    bool failRemovals = false;
    bool failTrash = false;

    // Mounts that are read-only: saves, creations and new folders in them or below fail.
    QStringList readOnlyMounts;

    int writeCount = 0;
    // Files whose content a listing read (the others kept their known summary).
    mutable int listReads = 0;
    // Paths moved to the Trash, oldest first.
    QStringList trashed;

private:
    struct File {
        QString text;
        Content content = Content::text;
        QDateTime modified;
        // Stands for the file's identity: every write makes a new one.
        quint64 serial = 0;
    };
    File file(const QString &text, Content content);
    static NoteVersion versionOf(const File &file);
    std::expected<void, NotesError> check(const QString &folder, const QString &fileName) const;
    bool isReadOnly(const QString &folder) const;

    const Clock &m_clock;
    QSet<QString> m_folders;
    QHash<QString, QMap<QString, File>> m_files;
    quint64 m_serial = 0;
};

} // namespace orvi
