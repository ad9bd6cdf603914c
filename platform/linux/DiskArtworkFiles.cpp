/*
 * Keeps the cover cache as plain files in one folder. Each entry point rebuilds the file's path
 * from the folder and the given name, and holds no state between calls beyond that folder. Reads
 * refuse symlinks, anything that is not a regular file and anything over the size cap. Writes go
 * through AtomicFile. Listing reports only files ending in ".img", with their size and their
 * modification time in UTC; touch renews that time when a cover is read.
 */
#include "platform/linux/DiskArtworkFiles.hpp"

#include "platform/linux/AtomicFile.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {

DiskArtworkFiles::DiskArtworkFiles(QString folder)
    : m_folder(std::move(folder))
{
}

QString DiskArtworkFiles::path(const QString &name) const
{
    return m_folder + u'/' + name;
}

std::optional<QByteArray> DiskArtworkFiles::read(const QString &name, qint64 maxBytes)
{
    // Without O_NONBLOCK a FIFO planted in the folder would hold the queue, and every later cover
    // and the quit behind it, until someone writes to it; only a regular file is read.
    const int fd
        = ::open(QFile::encodeName(path(name)).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Reading one byte past the cap catches a file that grew after fstat. With maxBytes 100, a
    // file that was 100 bytes at fstat and is 150 by now reads as 101 bytes and is refused.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Sets both times to now on the entry itself, not on a symlink's target; a failure is ignored.
void DiskArtworkFiles::touch(const QString &name)
{
    ::utimensat(AT_FDCWD, QFile::encodeName(path(name)).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
}

bool DiskArtworkFiles::write(const QString &name, const QByteArray &bytes)
{
    if (!AtomicFile::ensureFolder(m_folder, 0700))
        return false;
    return AtomicFile::write(path(name), bytes, 0600).has_value();
}

std::optional<QList<ArtworkCacheEntry>> DiskArtworkFiles::list()
{
    QDir dir(m_folder);
    if (!dir.exists())
        return std::nullopt;
    QList<ArtworkCacheEntry> entries;
    // Symlinks and names without the "img" suffix are left out.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (info.suffix() == u"img")
            entries.append({info.fileName(), info.size(), info.lastModified().toUTC()});
    return entries;
}

void DiskArtworkFiles::remove(const QString &name)
{
    QFile::remove(path(name));
}

} // namespace orvi
