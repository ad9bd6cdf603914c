/*
 * Gives one record folder on disk. Every name goes through filePath first, which refuses anything
 * that could point outside the folder, so each operation works only on direct children. Reads open
 * without following symlinks and are capped in size. Writes create the parent folder and the
 * folder itself on demand before an atomic 0600 write. Setting a record aside renames it with
 * asideSuffix, then prunes older aside copies down to keptAside, using list.
 */
#include "platform/linux/DiskRecordFolder.hpp"

#include "platform/linux/AtomicFile.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {

DiskRecordFolder::DiskRecordFolder(QString path)
    : m_path(QDir::cleanPath(std::move(path)))
{
}

QString DiskRecordFolder::filePath(const QString &name) const
{
    // A NUL would cut the encoded path short, and ".", ".." or a slash would reach beyond the
    // folder.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
        return {};
    return m_path + u'/' + name;
}

std::optional<QByteArray> DiskRecordFolder::read(const QString &name, qint64 maxBytes)
{
    const QString path = filePath(name);
    if (path.isEmpty())
        return std::nullopt;
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    // Exactly st_size bytes are read; a file that shrinks while it is read comes back shorter,
    // after the truncate.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    bytes.truncate(done);
    return bytes;
}

bool DiskRecordFolder::write(const QString &name, const QByteArray &bytes)
{
    const QString path = filePath(name);
    if (path.isEmpty())
        return false;
    // Both the parent and the folder are created, each 0700, in that order.
    const QString parent = QFileInfo(m_path).absolutePath();
    if (!AtomicFile::ensureFolder(parent, 0700) || !AtomicFile::ensureFolder(m_path, 0700))
        return false;
    return AtomicFile::write(path, bytes, 0600).has_value();
}

void DiskRecordFolder::remove(const QString &name)
{
    const QString path = filePath(name);
    if (!path.isEmpty())
        ::unlink(QFile::encodeName(path).constData());
}

void DiskRecordFolder::setAside(const QString &name)
{
    const QString from = filePath(name);
    // An earlier aside copy with the same name is replaced by the rename.
    const QString to = filePath(name + asideSuffix.toString());
    if (from.isEmpty() || to.isEmpty()
        || ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return;
    QList<RecordFileInfo> aside;
    for (const RecordFileInfo &file : list())
        if (file.name.endsWith(asideSuffix))
            aside.append(file);
    // The newest come first, so the loop keeps the first keptAside and removes the rest; with
    // keptAside at 2 and five aside files, the three oldest go.
    std::stable_sort(aside.begin(), aside.end(),
        [](const RecordFileInfo &a, const RecordFileInfo &b) { return a.modified > b.modified; });
    for (qsizetype i = keptAside; i < aside.size(); ++i)
        remove(aside[i].name);
}

QList<RecordFileInfo> DiskRecordFolder::list() const
{
    QList<RecordFileInfo> files;
    const QDir folder(m_path);
    // Symbolic links are left out, so nothing outside the folder is counted or touched.
    const QFileInfoList entries
        = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &entry : entries)
        files.append({entry.fileName(), entry.size(), entry.lastModified().toUTC()});
    return files;
}

} // namespace orvi
