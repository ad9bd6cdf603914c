/*
 * Moves files into a freedesktop-style Trash folder. moveToTrash creates the Trash's folders, then
 * tries names in turn: for each one it first claims the .trashinfo entry exclusively, then moves
 * the file into files/ under that name. A rename that crosses file systems falls back to
 * copyThenRemove. If any step fails, the info entry is removed again, so no entry is left without
 * its file.
 */
#include "platform/linux/FreedesktopTrash.hpp"

#include "platform/linux/AtomicFile.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

constexpr int kFolderMode = 0700;

// Loops over short writes and retries on EINTR; any other write error stops it.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray trashInfo(const QString &path, const QDateTime &deletedAt)
{
    // Path is percent-encoded with '/' kept; DeletionDate is local time without a zone.
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(path, "/")
        + "\nDeletionDate=" + deletedAt.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s).toLatin1() + '\n';
}

// Creates <info>/<name>.trashinfo exclusively, so that two deletions never pick the same name.
bool claimInfo(const QByteArray &infoPath, const QByteArray &content)
{
    const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The info is synced before the file is moved, so the entry is on disk by the time the file
    // appears in files/.
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written)
        ::unlink(infoPath.constData());
    return written;
}

// Copies a regular file across file systems, then removes the original.
bool copyThenRemove(const QByteArray &from, const QByteArray &to)
{
    const int in = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st { };
    // Only regular files are copied, keeping their permission bits; O_EXCL never overwrites an
    // existing target.
    const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode)
        ? ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777)
        : -1;
    bool copied = out >= 0;
    char buffer[65536];
    while (copied) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Success needs a clean end of file and a synced copy; a read error fails the copy.
            copied = n == 0 && ::fsync(out) == 0;
            break;
        }
        copied = writeAll(out, QByteArray::fromRawData(buffer, n));
    }
    ::close(in);
    if (out >= 0)
        ::close(out);
    // The original is removed only after a full copy; otherwise any partial copy is deleted.
    if (copied && ::unlink(from.constData()) == 0)
        return true;
    if (out >= 0)
        ::unlink(to.constData());
    return false;
}

} // namespace

FreedesktopTrash::FreedesktopTrash(QString folder)
    : m_folder(std::move(folder))
{
}

QString FreedesktopTrash::homeTrashFolder()
{
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The base-directory rules ignore relative paths.
    const QString base = !dataHome.isEmpty() && QDir::isAbsolutePath(dataHome)
        ? QDir::cleanPath(dataHome)
        : QDir::homePath() + u"/.local/share"_s;
    return base + u"/Trash"_s;
}

std::expected<void, QString> FreedesktopTrash::moveToTrash(
    const QString &path, const QDateTime &deletedAt) const
{
    const QString filesFolder = m_folder + u"/files"_s;
    const QString infoFolder = m_folder + u"/info"_s;
    // Missing folders are created 0700; the first failure returns the reason.
    for (const QString &folder : {m_folder, filesFolder, infoFolder})
        if (!QFileInfo(folder).isDir())
            if (const auto made = AtomicFile::ensureFolder(folder, kFolderMode); !made)
                return std::unexpected(u"lixeira: "_s + made.error());

    const QFileInfo source(path);
    const QString baseName = source.fileName();
    const QString stem = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    const QByteArray info = trashInfo(source.absoluteFilePath(), deletedAt);
    const QByteArray from = QFile::encodeName(source.absoluteFilePath());
    // "Ideias.md", then "Ideias 2.md", "Ideias 3.md", … : the first name free in the Trash.
    for (int counter = 1; counter < 10000; ++counter) {
        // completeBaseName keeps all but the last suffix, so "a.tar.gz" becomes "a.tar 2.gz".
        const QString name = counter == 1 ? baseName : stem + u' ' + QString::number(counter) + suffix;
        const QByteArray infoPath = QFile::encodeName(infoFolder + u'/' + name + u".trashinfo"_s);
        if (!claimInfo(infoPath, info)) {
            // The name is already claimed, so the next counter is tried; any other failure ends
            // the move.
            if (errno == EEXIST)
                continue;
            return std::unexpected(u"lixeira: info não gravada"_s);
        }
        const QByteArray to = QFile::encodeName(filesFolder + u'/' + name);
        struct stat st { };
        // A file already in files/ under this name also moves on to the next counter, once its new
        // info entry is undone.
        const bool taken = ::lstat(to.constData(), &st) == 0;
        if (!taken) {
            if (::rename(from.constData(), to.constData()) == 0)
                return {};
            if (errno == EXDEV && copyThenRemove(from, to))
                return {};
        }
        // errno is saved before unlink can change it.
        const int error = errno;
        ::unlink(infoPath.constData());
        if (!taken)
            return std::unexpected(u"lixeira: arquivo não movido ("_s + QString::number(error) + u')');
    }
    return std::unexpected(u"lixeira: sem nome livre"_s);
}

} // namespace orvi
