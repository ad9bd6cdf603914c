#include "platform/linux/NotesRepository.hpp"

#include "core/Clipboard/ContentFingerprint.hpp"
#include "core/Notes/NoteFileName.hpp"
#include "platform/linux/AtomicFile.hpp"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// New notes are the user's private text, and so are the folders made for them.
constexpr int kNewFileMode = 0600;
constexpr mode_t kNewFolderMode = 0700;

QDateTime modifiedOf(const struct stat &st)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
}

NoteStamp stampOf(const struct stat &st)
{
    return {qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, qint64(st.st_size),
        quint64(st.st_ino)};
}

struct FileBytes {
    QByteArray bytes;
    NoteStamp stamp;
};

// The whole content of a regular file in the folder `dirFd`, opened without following a link and
// without blocking on a pipe; tooLarge past the editable limit, unreadable otherwise.
std::expected<FileBytes, NotesError::Kind> readRegular(int dirFd, const QByteArray &name)
{
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(NotesError::Kind::unreadable);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::unexpected(NotesError::Kind::unreadable);
    }
    if (st.st_size > NoteSummary::maxEditableBytes) {
        ::close(fd);
        return std::unexpected(NotesError::Kind::tooLarge);
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::unexpected(NotesError::Kind::unreadable);
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        // The file grew while being read.
        if (bytes.size() > NoteSummary::maxEditableBytes) {
            ::close(fd);
            return std::unexpected(NotesError::Kind::tooLarge);
        }
    }
    // What was read: a write between the first look and the last read shows as a later stamp.
    ::fstat(fd, &st);
    ::close(fd);
    return FileBytes {bytes, stampOf(st)};
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

struct FileText {
    QString text;
    NoteVersion version;
};

std::expected<FileText, NotesError::Kind> readText(int dirFd, const QByteArray &name)
{
    const auto file = readRegular(dirFd, name);
    if (!file)
        return std::unexpected(file.error());
    auto text = decodeUtf8(file->bytes);
    if (!text)
        return std::unexpected(NotesError::Kind::unreadable);
    return FileText {std::move(*text), {file->stamp, ContentFingerprint::fnv1a64(file->bytes)}};
}

class Folder {
public:
    explicit Folder(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd() const { return m_fd; }

    // Every entry's raw name but "." and "..".
    QList<QByteArray> names() const
    {
        QList<QByteArray> out;
        if (m_fd < 0)
            return out;
        const int listFd = ::dup(m_fd);
        DIR *dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            if (listFd >= 0)
                ::close(listFd);
            return out;
        }
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                out.append(name);
        }
        ::closedir(dir);
        return out;
    }

private:
    int m_fd;
};

// A name the folder holds as text: names that are not valid UTF-8 do not read back as the same
// bytes, so no text could name them again.
std::optional<QString> textName(const QByteArray &raw)
{
    QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw)
        return std::nullopt;
    return name;
}

// Whether a name that is not text would be a note's: it ends in ".md" and is not hidden.
bool looksLikeNote(const QByteArray &raw)
{
    return !raw.startsWith('.') && raw.size() > 3 && raw.toLower().endsWith(".md");
}

std::expected<void, int> makePath(const QByteArray &path)
{
    if (::mkdir(path.constData(), kNewFolderMode) == 0)
        return {};
    const int error = errno;
    if (error == EEXIST) {
        struct stat st { };
        if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            return {};
        return std::unexpected(ENOTDIR);
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (error != ENOENT || slash <= 0)
        return std::unexpected(error);
    if (const auto parent = makePath(path.left(slash)); !parent)
        return parent;
    if (::mkdir(path.constData(), kNewFolderMode) == 0 || errno == EEXIST)
        return {};
    return std::unexpected(errno);
}

// Never replaces an entry that appeared under the new name.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag.
    struct stat st { };
    if (::lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

enum class Swap { done, doneKeepingAside, refused, failed };

// The stamp of the regular file at `path` when it holds the bytes `version` describes (touched, or
// written again with the same bytes, it has a new stamp); none when it holds others.
std::optional<NoteStamp> stampHolding(
    const QByteArray &path, const struct stat &st, const NoteVersion &version)
{
    if (stampOf(st) == version.stamp)
        return version.stamp;
    const auto file = readRegular(AT_FDCWD, path);
    if (file && ContentFingerprint::fnv1a64(file->bytes) == version.hash)
        return file->stamp;
    return std::nullopt;
}

bool renamedWith(const QByteArray &from, const QByteArray &to, unsigned int flags)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0;
}

// Puts the temporary file in place of `target` only while the file there holds `over` (a missing
// one is made again). A look and then a rename would write over another program's rename made in
// between, unseen; so the files are exchanged in one step and the file taken out is checked. One
// that is not the file looked at is kept aside, never put back: until it were, the text would
// stand in its place, and a program reading the note then would write its next version on a text
// without the one taken out.
Swap swapIn(const QByteArray &temporary, const QByteArray &target, const NoteVersion &over)
{
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (renamedWith(temporary, target, RENAME_NOREPLACE))
            return Swap::done;
        const bool exchanges = errno != EINVAL && errno != ENOSYS;
        if (exchanges && errno != EEXIST)
            return Swap::failed;
        struct stat st { };
        std::optional<NoteStamp> expected;
        if (::lstat(target.constData(), &st) != 0) {
            if (errno != ENOENT)
                return Swap::failed;
            if (exchanges)
                continue;
        } else if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return Swap::failed;
        } else if (S_ISREG(st.st_mode)) {
            expected = stampHolding(target, st, over);
            if (!expected)
                return Swap::refused;
        }
        // File systems without atomic exchange, and what is not a note's file: replaced after that look.
        if (!exchanges || !expected)
            return ::rename(temporary.constData(), target.constData()) == 0 ? Swap::done : Swap::failed;
        if (!renamedWith(temporary, target, RENAME_EXCHANGE)) {
            if (errno == ENOENT)
                continue;
            return Swap::failed;
        }
        struct stat out { };
        if (::lstat(temporary.constData(), &out) == 0 && stampOf(out) == *expected)
            return Swap::done;
        return Swap::doneKeepingAside;
    }
    return Swap::refused;
}

} // namespace

NotesRepository::NotesRepository(QString directory)
    : m_directory(std::move(directory))
{
}

QString NotesRepository::pathOf(const QString &fileName) const
{
    return m_directory + u'/' + fileName;
}

bool NotesRepository::exists(const QString &fileName) const
{
    struct stat st { };
    return ::lstat(QFile::encodeName(pathOf(fileName)).constData(), &st) == 0 || errno != ENOENT;
}

std::expected<void, NotesError> NotesRepository::ensureDirectory() const
{
    if (const auto made = makePath(QFile::encodeName(m_directory)); !made)
        return std::unexpected(NotesError::writeFailed(made.error()));
    return {};
}

QSet<QString> NotesRepository::existingFileNames() const
{
    QSet<QString> out;
    for (const QByteArray &raw : Folder(m_directory).names())
        out.insert(QFile::decodeName(raw));
    return out;
}

NoteListing NotesRepository::list(const QList<NoteSummary> &known) const
{
    QHash<QString, const NoteSummary *> previous;
    for (const NoteSummary &note : known)
        previous.insert(note.fileName, &note);
    NoteListing out;
    const Folder folder(m_directory);
    for (const QByteArray &raw : folder.names()) {
        struct stat st { };
        const bool statted = ::fstatat(folder.fd(), raw.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        const auto name = textName(raw);
        if (!name) {
            if (looksLikeNote(raw) && !(statted && S_ISDIR(st.st_mode)))
                ++out.namesNotUtf8;
            continue;
        }
        if (!NoteFileName::isSafe(*name))
            continue;
        if (statted && S_ISLNK(st.st_mode)) {
            ++out.links;
            continue;
        }
        // Folders, pipes and devices are not notes.
        if (statted && !S_ISREG(st.st_mode))
            continue;
        const QDateTime modified = statted ? modifiedOf(st) : NoteSummary::noDate();
        const NoteStamp stamp = statted ? stampOf(st) : NoteStamp();
        if (const NoteSummary *same = previous.value(*name); same && statted && same->stamp == stamp) {
            out.notes.append(*same);
            continue;
        }
        if (statted && st.st_size > NoteSummary::maxEditableBytes) {
            out.notes.append(NoteSummary::oversized(*name, modified, stamp));
            continue;
        }
        const auto text = readText(folder.fd(), raw);
        if (text)
            out.notes.append(NoteSummary::editable(*name, text->text, modified, text->version.stamp));
        else if (text.error() == NotesError::Kind::tooLarge)
            out.notes.append(NoteSummary::oversized(*name, modified, stamp));
        else
            out.notes.append(NoteSummary::unreadable(*name, modified, stamp));
    }
    return out;
}

std::expected<NoteContent, NotesError> NotesRepository::read(const QString &fileName) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    if (!exists(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::notFound));
    const Folder folder(m_directory);
    auto text = readText(folder.fd(), QFile::encodeName(fileName));
    if (!text)
        return std::unexpected(NotesError::of(text.error()));
    return NoteContent {std::move(text->text), text->version};
}

bool NotesRepository::hasChangedSince(const QString &fileName, const NoteVersion &version) const
{
    if (!NoteFileName::isSafe(fileName) || !exists(fileName))
        return false;
    const Folder folder(m_directory);
    const QByteArray raw = QFile::encodeName(fileName);
    struct stat st { };
    // What is no longer a file holds no other text: the save reports what stands in its way.
    if (::fstatat(folder.fd(), raw.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
        || stampOf(st) == version.stamp)
        return false;
    // Touched, or written again with the same bytes, is not a change.
    const auto file = readRegular(folder.fd(), raw);
    return !file || ContentFingerprint::fnv1a64(file->bytes) != version.hash;
}

std::expected<NoteCreated, NotesError> NotesRepository::create(const QString &content) const
{
    if (const auto folder = ensureDirectory(); !folder)
        return std::unexpected(folder.error());
    const QString name = NoteFileName::fileName(
        NoteFileName::unique(NoteFileName::stemForNewNote(content), existingFileNames()));
    if (!NoteFileName::isSafe(name))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    const auto written = write(content, name, std::nullopt, nullptr);
    if (!written)
        return std::unexpected(written.error());
    return NoteCreated {name, *written};
}

std::expected<NoteVersion, NotesError> NotesRepository::save(const QString &fileName, const QString &content,
    const std::optional<NoteVersion> &over, QString *keptAside) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    return write(content, fileName, over, keptAside);
}

std::expected<NoteVersion, NotesError> NotesRepository::write(const QString &content, const QString &fileName,
    const std::optional<NoteVersion> &over, QString *keptAside) const
{
    const QString path = pathOf(fileName);
    const QByteArray target = QFile::encodeName(path);
    // A file written again keeps its permissions.
    struct stat st { };
    const int mode = ::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode) ? int(st.st_mode & 07777)
                                                                                  : kNewFileMode;
    const QByteArray bytes = content.toUtf8();
    const quint64 hash = ContentFingerprint::fnv1a64(bytes);
    int error = 0;
    AtomicFile::Written written;
    if (!over) {
        if (!AtomicFile::write(path, bytes, mode, &error, &written))
            return std::unexpected(NotesError::writeFailed(error));
        return NoteVersion {{written.modifiedNs, written.size, written.inode}, hash};
    }
    const auto temporary = AtomicFile::writeTemporary(path, bytes, mode, &error, &written);
    if (!temporary)
        return std::unexpected(NotesError::writeFailed(error));
    const Swap swap = swapIn(*temporary, target, *over);
    error = errno;
    // What is left under the temporary name: the file taken out, or this text when it was not put in.
    if (swap == Swap::doneKeepingAside) {
        const auto name = keepAside(*temporary, fileName);
        if (name && keptAside)
            *keptAside = *name;
    } else if (::access(temporary->constData(), F_OK) == 0) {
        ::unlink(temporary->constData());
    }
    AtomicFile::syncFolderOf(target);
    if (swap == Swap::failed)
        return std::unexpected(NotesError::writeFailed(error));
    if (swap == Swap::refused)
        return std::unexpected(NotesError::of(NotesError::Kind::changedMeanwhile));
    return NoteVersion {{written.modifiedNs, written.size, written.inode}, hash};
}

// Another program's file that a save took out of its place, under a note name of its own: its text
// may be in no other file. Should every name be taken at once, it stays under the temporary name.
std::optional<QString> NotesRepository::keepAside(const QByteArray &path, const QString &fileName) const
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString name
            = NoteFileName::fileName(NoteFileName::unique(NoteFileName::stem(fileName), existingFileNames()));
        if (!NoteFileName::isSafe(name))
            return std::nullopt;
        if (renameWithoutReplacing(path, QFile::encodeName(pathOf(name))))
            return name;
    }
    return std::nullopt;
}

std::expected<QString, NotesError> NotesRepository::renameToMatchTitle(
    const QString &fileName, const QString &content) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    if (!exists(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::notFound));
    QSet<QString> others = existingFileNames();
    others.remove(fileName);
    const auto newName = NoteFileName::nameForTitle(fileName, content, others);
    if (!newName || *newName == fileName)
        return newName;
    if (!renameWithoutReplacing(QFile::encodeName(pathOf(fileName)), QFile::encodeName(pathOf(*newName))))
        return std::unexpected(NotesError::writeFailed(errno, NotesError::Step::rename));
    return newName;
}

std::expected<void, NotesError> NotesRepository::remove(const QString &fileName, const Removal &removal) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    if (!exists(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::notFound));
    const QString path = pathOf(fileName);
    // The Trash says why in its own words, not by a system error.
    if (removal) {
        if (!removal(path))
            return std::unexpected(NotesError::writeFailed(0, NotesError::Step::remove));
    } else if (::unlink(QFile::encodeName(path).constData()) != 0) {
        return std::unexpected(NotesError::writeFailed(errno, NotesError::Step::remove));
    }
    return {};
}

int NotesRepository::sweepTemporaryFiles(const QDateTime &before) const
{
    int removed = 0;
    const Folder folder(m_directory);
    for (const QByteArray &raw : folder.names()) {
        const auto name = textName(raw);
        if (!name || !AtomicFile::isTemporaryName(*name)
            || !NoteFileName::isSafe(AtomicFile::targetOfTemporary(*name)))
            continue;
        struct stat st { };
        // A write under way in this run is newer than `before`.
        if (::fstatat(folder.fd(), raw.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || modifiedOf(st) >= before)
            continue;
        if (::unlinkat(folder.fd(), raw.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace orvi
