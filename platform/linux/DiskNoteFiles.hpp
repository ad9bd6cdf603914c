/*
 * Declares the local-disk NoteFiles: every operation takes its folder as an argument, so one
 * object serves any number of notes folders. It keeps only a clock, used to date deletions, and
 * the Trash that receives the removals that are not permanent.
 */
#pragma once

// The notes folders on the local disk; deletions the user asks for go to the desktop's Trash.

#include "platform/Clock.hpp"
#include "platform/NoteFiles.hpp"
#include "platform/linux/FreedesktopTrash.hpp"

namespace orvi {

class DiskNoteFiles final : public NoteFiles {
public:
    // The clock is held by reference and must outlive this object; the trash is copied in.
    explicit DiskNoteFiles(const Clock &clock, FreedesktopTrash trash = FreedesktopTrash());

    bool directoryExists(const QString &path) const override;
    bool fileExists(const QString &folder, const QString &fileName) const override;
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
    int sweepTemporaryFiles(const QString &folder, const QDateTime &before) override;

private:
    // Read only when a note goes to the Trash, to stamp its deletion date.
    const Clock &m_clock;
    FreedesktopTrash m_trash;
};

} // namespace orvi
