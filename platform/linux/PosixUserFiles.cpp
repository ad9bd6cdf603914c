/*
 * Reads and writes files picked by the user, by path. size answers only for regular files,
 * following links. read returns at most `limit` bytes. write goes through AtomicFile with mode
 * 0600.
 */
#include "platform/linux/PosixUserFiles.hpp"

#include "platform/linux/AtomicFile.hpp"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {

std::optional<qint64> PosixUserFiles::size(const QString &path) const
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return qint64(info.st_size);
}

std::expected<QByteArray, QString> PosixUserFiles::read(const QString &path, qint64 limit) const
{
    // Non-blocking, so that a pipe without a writer reads as empty instead of hanging the window.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::unexpected(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info { };
    // Opening a directory read-only succeeds, so a directory is turned away here with EISDIR
    // instead.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::unexpected(QString::fromLocal8Bit(std::strerror(EISDIR)));
    }
    QByteArray bytes;
    // The buffer is sized to the limit up front; a negative limit reads nothing.
    bytes.resize(qsizetype(std::max<qint64>(limit, 0)));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got > 0) {
            filled += got;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // EAGAIN means no data is waiting yet, so it ends the read like end of file and keeps what
        // came so far.
        if (got < 0 && errno != EAGAIN) {
            const int error = errno;
            ::close(fd);
            return std::unexpected(QString::fromLocal8Bit(std::strerror(error)));
        }
        break;
    }
    ::close(fd);
    // For example, with a limit of 4096 and a 100-byte file, the first read fills 100 bytes and
    // the next returns 0, so the result is cut to 100 bytes.
    bytes.truncate(filled);
    return bytes;
}

std::expected<void, QString> PosixUserFiles::write(const QString &path, const QByteArray &bytes)
{
    return AtomicFile::write(path, bytes, 0600);
}

} // namespace orvi
