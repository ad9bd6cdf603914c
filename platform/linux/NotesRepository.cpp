#include "platform/linux/NotesRepository.hpp"

#include "core/Notes/NoteFileName.hpp"
#include "platform/linux/AtomicFile.hpp"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// New notes are the user's private text.
constexpr int kNewFileMode = 0600;

QString errorName(int number)
{
    const char *name = ::strerrorname_np(number);
    return name ? QString::fromLatin1(name) : u"errno "_s + QString::number(number);
}

QDateTime modifiedOf(const struct stat &st)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
}

// The whole content of a regular file in the folder `dirFd`, opened without following a link and
// without blocking on a pipe; tooLarge past the editable limit, unreadable otherwise.
std::expected<QByteArray, NotesError::Kind> readRegular(int dirFd, const QByteArray &name)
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
    ::close(fd);
    return bytes;
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::expected<QString, NotesError::Kind> readText(int dirFd, const QByteArray &name)
{
    const auto bytes = readRegular(dirFd, name);
    if (!bytes)
        return std::unexpected(bytes.error());
    const auto text = decodeUtf8(*bytes);
    if (!text)
        return std::unexpected(NotesError::Kind::unreadable);
    return *text;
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

// A name the folder holds that reads back as the same bytes (names that are not valid UTF-8 are
// not notes: they could not be found again from their text).
std::optional<QString> noteName(const QByteArray &raw)
{
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw || !NoteFileName::isSafe(name))
        return std::nullopt;
    return name;
}

std::expected<void, int> makePath(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0777) == 0)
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
    if (::mkdir(path.constData(), 0777) == 0 || errno == EEXIST)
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
    if (::lstat(to.constData(), &st) == 0 || errno != ENOENT)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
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
        return std::unexpected(NotesError::writeFailed(errorName(made.error())));
    return {};
}

QSet<QString> NotesRepository::existingFileNames() const
{
    QSet<QString> out;
    for (const QByteArray &raw : Folder(m_directory).names())
        out.insert(QFile::decodeName(raw));
    return out;
}

QList<NoteSummary> NotesRepository::list() const
{
    QList<NoteSummary> out;
    const Folder folder(m_directory);
    for (const QByteArray &raw : folder.names()) {
        const auto name = noteName(raw);
        if (!name)
            continue;
        struct stat st { };
        const bool known = ::fstatat(folder.fd(), raw.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        // Links, folders, pipes and devices are not notes.
        if (known && !S_ISREG(st.st_mode))
            continue;
        const QDateTime modified = known ? modifiedOf(st) : NoteSummary::noDate();
        if (known && st.st_size > NoteSummary::maxEditableBytes) {
            out.append(NoteSummary::oversized(*name, modified));
            continue;
        }
        const auto text = readText(folder.fd(), raw);
        if (text)
            out.append(NoteSummary::editable(*name, *text, modified));
        else if (text.error() == NotesError::Kind::tooLarge)
            out.append(NoteSummary::oversized(*name, modified));
        else
            out.append(NoteSummary::unreadable(*name, modified));
    }
    return out;
}

std::expected<QString, NotesError> NotesRepository::read(const QString &fileName) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    if (!exists(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::notFound));
    const Folder folder(m_directory);
    const auto text = readText(folder.fd(), QFile::encodeName(fileName));
    if (!text)
        return std::unexpected(NotesError::of(text.error()));
    return *text;
}

std::expected<QString, NotesError> NotesRepository::create(const QString &content) const
{
    if (const auto folder = ensureDirectory(); !folder)
        return std::unexpected(folder.error());
    const QString name = NoteFileName::fileName(
        NoteFileName::unique(NoteFileName::stemForNewNote(content), existingFileNames()));
    if (!NoteFileName::isSafe(name))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    if (const auto written = write(content, name); !written)
        return std::unexpected(written.error());
    return name;
}

std::expected<void, NotesError> NotesRepository::save(const QString &fileName, const QString &content) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    return write(content, fileName);
}

std::expected<void, NotesError> NotesRepository::write(const QString &content, const QString &fileName) const
{
    const QString path = pathOf(fileName);
    // A file written again keeps its permissions.
    struct stat st { };
    const int mode = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
        ? int(st.st_mode & 07777)
        : kNewFileMode;
    int error = 0;
    if (!AtomicFile::write(path, content.toUtf8(), mode, &error))
        return std::unexpected(NotesError::writeFailed(errorName(error)));
    return {};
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
        return std::unexpected(NotesError::writeFailed(u"renomear"_s));
    return newName;
}

std::expected<void, NotesError> NotesRepository::remove(const QString &fileName, const Removal &removal) const
{
    if (!NoteFileName::isSafe(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::unsafeName));
    if (!exists(fileName))
        return std::unexpected(NotesError::of(NotesError::Kind::notFound));
    const QString path = pathOf(fileName);
    const bool removed
        = removal ? removal(path).has_value() : ::unlink(QFile::encodeName(path).constData()) == 0;
    if (!removed)
        return std::unexpected(NotesError::writeFailed(u"apagar"_s));
    return {};
}

} // namespace orvi
