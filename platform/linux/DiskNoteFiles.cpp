/*
 * Puts the notes folders on the local disk behind NoteFiles. Each call builds a fresh
 * NotesRepository for the folder it is given and passes the work to it, so nothing is remembered
 * between calls beyond the clock and the trash. The two existence checks use stat directly.
 * Removal is the one place where this class adds behaviour: unless the removal is permanent, it
 * hands the repository a step that moves the file to the Trash, stamped with the clock's time.
 */
#include "platform/linux/DiskNoteFiles.hpp"

#include "platform/linux/NotesRepository.hpp"

#include <QFile>

#include <sys/stat.h>

namespace orvi {

DiskNoteFiles::DiskNoteFiles(const Clock &clock, FreedesktopTrash trash)
    : m_clock(clock)
    , m_trash(std::move(trash))
{
}

bool DiskNoteFiles::directoryExists(const QString &path) const
{
    struct stat st { };
    // stat follows symlinks, so a symlink to a folder counts as a folder; a missing path gives
    // false.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DiskNoteFiles::fileExists(const QString &folder, const QString &fileName) const
{
    struct stat st { };
    return ::stat(QFile::encodeName(folder + u'/' + fileName).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::expected<void, NotesError> DiskNoteFiles::ensureDirectory(const QString &folder)
{
    return NotesRepository(folder).ensureDirectory();
}

NoteListing DiskNoteFiles::list(const QString &folder, const QList<NoteSummary> &known) const
{
    return NotesRepository(folder).list(known);
}

std::expected<NoteContent, NotesError> DiskNoteFiles::read(
    const QString &folder, const QString &fileName) const
{
    return NotesRepository(folder).read(fileName);
}

std::expected<NoteCreated, NotesError> DiskNoteFiles::create(const QString &folder, const QString &content)
{
    return NotesRepository(folder).create(content);
}

std::expected<NoteSaved, NotesError> DiskNoteFiles::save(const QString &folder, const QString &fileName,
    const QString &content, const std::optional<NoteVersion> &over)
{
    NoteSaved saved;
    // The repository fills `keptAside` through the pointer while it saves; on a failed save only
    // the error is returned.
    const auto written = NotesRepository(folder).save(fileName, content, over, &saved.keptAside);
    if (!written)
        return std::unexpected(written.error());
    saved.version = *written;
    return saved;
}

bool DiskNoteFiles::hasChangedSince(
    const QString &folder, const QString &fileName, const NoteVersion &version) const
{
    return NotesRepository(folder).hasChangedSince(fileName, version);
}

int DiskNoteFiles::sweepTemporaryFiles(const QString &folder, const QDateTime &before)
{
    return NotesRepository(folder).sweepTemporaryFiles(before);
}

std::expected<QString, NotesError> DiskNoteFiles::renameToMatchTitle(
    const QString &folder, const QString &fileName, const QString &content)
{
    return NotesRepository(folder).renameToMatchTitle(fileName, content);
}

std::expected<void, NotesError> DiskNoteFiles::remove(
    const QString &folder, const QString &fileName, Removal how)
{
    if (how == Removal::permanently)
        return NotesRepository(folder).remove(fileName);
    // The repository gets a step that sends each path to the Trash with the current time as its
    // deletion date. `this` is captured, so that step must not outlive this object.
    return NotesRepository(folder).remove(
        fileName, [this](const QString &path) { return m_trash.moveToTrash(path, m_clock.now()); });
}

} // namespace orvi
