/*
 * Lists, watches and reads folder contents with Qt and plain POSIX calls. list keeps regular,
 * non-hidden, non-link files with their sizes. watch returns a Subscription whose cancel silences
 * and deletes its watcher. read refuses links and anything but a regular file within the byte
 * limit.
 */
#include "platform/linux/QtFileEvents.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {

bool QtFileEvents::directoryExists(const QString &path) const
{
    return QFileInfo(path).isDir();
}

std::optional<QList<FolderFile>> QtFileEvents::list(const QString &folder) const
{
    const QDir dir(folder);
    // A missing or unreadable folder gives nullopt, unlike an empty folder, which gives an empty
    // list.
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    QList<FolderFile> files;
    // No QDir::Hidden: dot files stay out. NoSymLinks: a link is never a capture, whatever it names.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &info : entries)
        files.append({info.fileName(), info.size()});
    return files;
}

Subscription QtFileEvents::watch(const QString &folder, std::function<void(Change)> onChange)
{
    auto *watcher = new QFileSystemWatcher;
    // A path that cannot be watched gives an empty Subscription.
    if (!watcher->addPath(folder)) {
        delete watcher;
        return {};
    }
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher,
        [onChange = std::move(onChange)](const QString &path) {
            // A change after which the path is no longer a directory is reported as the folder
            // gone.
            onChange(QFileInfo(path).isDir() ? Change::contents : Change::folderGone);
        });
    return Subscription([watcher] {
        // Nothing is heard after the cancel, even events already queued for the watcher.
        watcher->disconnect();
        watcher->deleteLater();
    });
}

std::optional<QByteArray> QtFileEvents::read(const QString &path, qint64 maxBytes) const
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Reads one byte past the limit, so a file that grew after fstat is caught and refused.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace orvi
