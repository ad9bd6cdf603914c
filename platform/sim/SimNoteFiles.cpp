/*
 * Keeps notes in memory as a map from folder to a sorted map of files. Each file holds its text, a
 * content kind, the clock time it was written and a serial taken on every write. A note's version
 * is derived from those fields, so list, read, save and hasChangedSince all compare the same stamp
 * and hash. The public switches and readOnlyMounts make the matching operation fail with an
 * errno-style error.
 */
#include "platform/sim/SimNoteFiles.hpp"

#include "core/Clipboard/ContentFingerprint.hpp"
#include "core/Notes/NoteFileName.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
NotesError error(NotesError::Kind kind)
{
    return NotesError::of(kind);
}
} // namespace

SimNoteFiles::SimNoteFiles(const Clock &clock)
    : m_clock(clock)
{
}

std::expected<void, NotesError> SimNoteFiles::ensureDirectory(const QString &folder)
{
    // A folder that already exists succeeds, even under a read-only mount or with failFolders set.
    if (m_folders.contains(folder))
        return {};
    if (isReadOnly(folder))
        return std::unexpected(NotesError::writeFailed(EROFS));
    if (failFolders)
        return std::unexpected(NotesError::writeFailed(EACCES));
    m_folders.insert(folder);
    return {};
}

bool SimNoteFiles::isReadOnly(const QString &folder) const
{
    // Matches the mount itself or a path below it at a slash, so "/a" covers "/a/b" but not "/ab".
    return std::ranges::any_of(readOnlyMounts,
        [&](const QString &mount) { return folder == mount || folder.startsWith(mount + u'/'); });
}

SimNoteFiles::File SimNoteFiles::file(const QString &text, Content content)
{
    // Pre-incremented: the first file gets serial 1, and no two writes share a serial.
    return {text, content, m_clock.now(), ++m_serial};
}

NoteVersion SimNoteFiles::versionOf(const File &file)
{
    const QByteArray bytes = file.text.toUtf8();
    // The stamp joins the write time in nanoseconds, the UTF-8 byte count and the serial. The hash
    // is FNV-1a 64 over the same bytes.
    return {{file.modified.toMSecsSinceEpoch() * 1'000'000, bytes.size(), file.serial},
        ContentFingerprint::fnv1a64(bytes)};
}

NoteListing SimNoteFiles::list(const QString &folder, const QList<NoteSummary> &known) const
{
    NoteListing out;
    // A folder that was never made or added lists nothing.
    if (!m_folders.contains(folder))
        return out;
    const auto files = m_files.value(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!NoteFileName::isSafe(it.key()))
            continue;
        const NoteStamp stamp = versionOf(*it).stamp;
        // A known summary whose name and stamp both match is reused without reading the file. Only
        // the other files are counted in listReads.
        const auto same = std::ranges::find_if(
            known, [&](const NoteSummary &n) { return n.fileName == it.key() && n.stamp == stamp; });
        if (same != known.cend()) {
            out.notes.append(*same);
            continue;
        }
        ++listReads;
        switch (it->content) {
        case Content::text:
            out.notes.append(NoteSummary::editable(it.key(), it->text, it->modified, stamp));
            break;
        case Content::oversized:
            out.notes.append(NoteSummary::oversized(it.key(), it->modified, stamp));
            break;
        case Content::unreadable:
            out.notes.append(NoteSummary::unreadable(it.key(), it->modified, stamp));
            break;
        }
    }
    return out;
}

std::expected<void, NotesError> SimNoteFiles::check(const QString &folder, const QString &fileName) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(error(NotesError::Kind::unsafeName));
    // value() on a missing folder gives an empty map, so a missing folder reads as notFound.
    if (!m_files.value(folder).contains(fileName))
        return std::unexpected(error(NotesError::Kind::notFound));
    return {};
}

std::expected<NoteContent, NotesError> SimNoteFiles::read(
    const QString &folder, const QString &fileName) const
{
    if (const auto ok = check(folder, fileName); !ok)
        return std::unexpected(ok.error());
    const File file = m_files.value(folder).value(fileName);
    if (file.content == Content::oversized)
        return std::unexpected(error(NotesError::Kind::tooLarge));
    if (file.content == Content::unreadable)
        return std::unexpected(error(NotesError::Kind::unreadable));
    // Only text content is returned. Oversized and unreadable files end above with their own
    // errors.
    return NoteContent {file.text, versionOf(file)};
}

bool SimNoteFiles::hasChangedSince(
    const QString &folder, const QString &fileName, const NoteVersion &version) const
{
    const auto files = m_files.value(folder);
    const auto it = files.constFind(fileName);
    if (it == files.cend())
        return false;
    const NoteVersion now = versionOf(*it);
    // For text, a new stamp alone is not a change when the hash still matches, as when the same
    // text is written again. For oversized or unreadable files, any new stamp counts. A missing
    // file never counts as changed.
    return now.stamp != version.stamp && (it->content != Content::text || now.hash != version.hash);
}

std::expected<NoteCreated, NotesError> SimNoteFiles::create(const QString &folder, const QString &content)
{
    if (const auto made = ensureDirectory(folder); !made)
        return std::unexpected(made.error());
    // The name comes from a stem of the content, made unique among the folder's current names.
    const QStringList names = fileNames(folder);
    const QString name = NoteFileName::fileName(NoteFileName::unique(
        NoteFileName::stemForNewNote(content), QSet<QString>(names.cbegin(), names.cend())));
    if (!NoteFileName::isSafe(name))
        return std::unexpected(error(NotesError::Kind::unsafeName));
    // Saved with no expected version, so creation never ends as changedMeanwhile.
    const auto written = save(folder, name, content, std::nullopt);
    if (!written)
        return std::unexpected(written.error());
    return NoteCreated {name, written->version};
}

std::expected<NoteSaved, NotesError> SimNoteFiles::save(const QString &folder, const QString &fileName,
    const QString &content, const std::optional<NoteVersion> &over)
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(error(NotesError::Kind::unsafeName));
    if (isReadOnly(folder))
        return std::unexpected(NotesError::writeFailed(EROFS));
    // failWrites is checked first: ENOSPC wins over ENOENT for a missing folder.
    if (failWrites || !m_folders.contains(folder))
        return std::unexpected(NotesError::writeFailed(failWrites ? ENOSPC : ENOENT));
    // The conflict check runs only when the caller passes the version it last saw. Saving over a
    // file removed meanwhile recreates it.
    if (over && hasChangedSince(folder, fileName, *over))
        return std::unexpected(error(NotesError::Kind::changedMeanwhile));
    ++writeCount;
    NoteSaved saved;
    // writtenAtTheSwap is used up by the first save that passes a version. That text is stored
    // under a unique name from the same stem, and the caller's content still lands under fileName.
    if (over && writtenAtTheSwap) {
        const QStringList names = fileNames(folder);
        saved.keptAside = NoteFileName::fileName(
            NoteFileName::unique(NoteFileName::stem(fileName), QSet<QString>(names.cbegin(), names.cend())));
        m_files[folder][saved.keptAside]
            = file(*std::exchange(writtenAtTheSwap, std::nullopt), Content::text);
    }
    // Every save takes a new serial, so the stamp changes even when the text is the same.
    const File written = file(content, Content::text);
    m_files[folder][fileName] = written;
    saved.version = versionOf(written);
    return saved;
}

std::expected<QString, NotesError> SimNoteFiles::renameToMatchTitle(
    const QString &folder, const QString &fileName, const QString &content)
{
    if (const auto ok = check(folder, fileName); !ok)
        return std::unexpected(ok.error());
    QStringList names = fileNames(folder);
    // The note's own name is left out of the taken names, so its title can map back to that name.
    names.removeOne(fileName);
    const auto newName
        = NoteFileName::nameForTitle(fileName, content, QSet<QString>(names.cbegin(), names.cend()));
    // With no new name, or the same name, the result is returned before failRenames is checked.
    if (!newName || *newName == fileName)
        return newName;
    if (failRenames)
        return std::unexpected(NotesError::writeFailed(EACCES, NotesError::Step::rename));
    auto &files = m_files[folder];
    // The File is moved as is, so a rename keeps its time, serial and therefore its stamp.
    files.insert(*newName, files.take(fileName));
    return newName;
}

std::expected<void, NotesError> SimNoteFiles::remove(
    const QString &folder, const QString &fileName, Removal how)
{
    if (const auto ok = check(folder, fileName); !ok)
        return std::unexpected(ok.error());
    // A Trash failure carries errno 0.
    if (how == Removal::toTrash && failTrash)
        return std::unexpected(NotesError::writeFailed(0, NotesError::Step::remove));
    if (how == Removal::permanently && failRemovals)
        return std::unexpected(NotesError::writeFailed(EACCES, NotesError::Step::remove));
    m_files[folder].remove(fileName);
    // Only the path is recorded: a trashed file cannot be restored here.
    if (how == Removal::toTrash)
        trashed.append(folder + u'/' + fileName);
    return {};
}

void SimNoteFiles::removeFolder(const QString &path)
{
    m_folders.remove(path);
    m_files.remove(path);
}

void SimNoteFiles::put(const QString &folder, const QString &fileName, const QString &text, Content content)
{
    m_folders.insert(folder);
    // A new File each time, so the same text put again still gets a new serial and stamp.
    m_files[folder][fileName] = file(text, content);
}

void SimNoteFiles::removeExternally(const QString &folder, const QString &fileName)
{
    // The folder itself stays in m_folders.
    m_files[folder].remove(fileName);
}

std::optional<QString> SimNoteFiles::textOf(const QString &folder, const QString &fileName) const
{
    const auto files = m_files.value(folder);
    if (!files.contains(fileName))
        return std::nullopt;
    return files.value(fileName).text;
}

QStringList SimNoteFiles::fileNames(const QString &folder) const
{
    return m_files.value(folder).keys();
}

} // namespace orvi
