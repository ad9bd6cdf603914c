/*
 * Writes whole files by putting the bytes in a mkstemp file beside the target, syncing it,
 * renaming it over the target and syncing the folder, so a reader sees either the old file or the
 * new one. write() is writeTemporary(), then rename(), then syncFolderOf(); callers that place the
 * file themselves call the two halves in that order. The temporary name is the target's name plus
 * ".tmp-" and six characters. isTemporaryName() and targetOfTemporary() recognise that shape, and
 * undo it, for files that a killed write left behind.
 */
#include "platform/linux/AtomicFile.hpp"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi::AtomicFile {

namespace {
QString errnoText(const char *what)
{
    // Reads errno as it stands, so callers build this text before any other call can change it.
    return QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked; the loop resumes where it stopped, and an
        // interrupted call is retried.
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

void syncFolder(const QByteArray &folder)
{
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
} // namespace

namespace {
// mkstemp's placeholder, after the target's name.
constexpr QLatin1StringView temporarySuffix {".tmp-XXXXXX"};
constexpr qsizetype temporaryMarker = 5; // ".tmp-"

// The longest name the folder takes, in bytes.
qsizetype nameLimitOf(const QByteArray &folder)
{
    // A path without a slash has an empty folder, which stands for the current one; a failed query
    // falls back to NAME_MAX.
    const long limit = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : NAME_MAX;
}

// The mkstemp template of a temporary file for `path`. A name the suffix would take past the
// folder's limit (another program's file may have any name that fits) keeps its extension after
// as much of the rest as fits, cut before a whole UTF-8 character.
QByteArray temporaryTemplate(const QString &path)
{
    const QByteArray target = QFile::encodeName(path);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.first(slash + 1);
    QByteArray name = target.sliced(slash + 1);
    const qsizetype room = nameLimitOf(folder) - temporarySuffix.size();
    // Example: a limit of 255 gives a room of 244. A 250-byte name ending in ".json" keeps its
    // first 239 bytes (fewer if that cuts into a UTF-8 character) plus ".json", and the template
    // is 244 + 11 = 255 bytes.
    if (name.size() > room) {
        const qsizetype dot = name.lastIndexOf('.');
        QByteArray extension = dot > 0 ? name.sliced(dot) : QByteArray();
        if (extension.size() >= room)
            extension.clear();
        qsizetype kept = room - extension.size();
        // A byte of the form 10xxxxxx continues a character, so cutting there would split it;
        // stepping back stops on the character's first byte.
        while (kept > 0 && (name[kept] & 0xC0) == 0x80)
            --kept;
        name = name.first(kept) + extension;
    }
    return folder + name + temporarySuffix.latin1();
}
} // namespace

bool isTemporaryName(QStringView name)
{
    if (name.size() <= temporarySuffix.size())
        return false;
    // Example: "notes.txt.tmp-a1B2c3" ends in ".tmp-" and six letters or digits, so it matches,
    // and targetOfTemporary() chops those 11 characters to give "notes.txt".
    const QStringView suffix = name.last(temporarySuffix.size());
    if (!suffix.startsWith(temporarySuffix.first(temporaryMarker)))
        return false;
    return std::ranges::all_of(suffix.sliced(temporaryMarker), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

QStringView targetOfTemporary(QStringView name)
{
    return name.chopped(temporarySuffix.size());
}

std::expected<QByteArray, QString> writeTemporary(
    const QString &path, const QByteArray &bytes, int mode, int *errorNumber, Written *written)
{
    QByteArray tmpl = temporaryTemplate(path);
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        if (errorNumber)
            *errorNumber = errno;
        return std::unexpected(errnoText("create"));
    }
    struct stat st { };
    const bool done = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0
        && ::fstat(fd, &st) == 0;
    // Captured before close() and unlink(), which may overwrite errno.
    const int writeError = errno;
    const QString failure = done ? QString() : errnoText("write");
    ::close(fd);
    if (!done) {
        ::unlink(tmpl.constData());
        if (errorNumber)
            *errorNumber = writeError;
        return std::unexpected(failure);
    }
    // The time, size and inode are those of the temporary file, which rename() keeps as the
    // target's.
    if (written)
        *written = {qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, qint64(st.st_size),
            quint64(st.st_ino)};
    return tmpl;
}

void syncFolderOf(const QByteArray &path)
{
    syncFolder(QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()));
}

std::expected<void, QString> write(
    const QString &path, const QByteArray &bytes, int mode, int *errorNumber, Written *written)
{
    const auto temporary = writeTemporary(path, bytes, mode, errorNumber, written);
    if (!temporary)
        return std::unexpected(temporary.error());
    const QByteArray target = QFile::encodeName(path);
    if (::rename(temporary->constData(), target.constData()) != 0) {
        const int renameError = errno;
        const QString renameFailure = errnoText("rename");
        ::unlink(temporary->constData());
        if (errorNumber)
            *errorNumber = renameError;
        return std::unexpected(renameFailure);
    }
    syncFolderOf(target);
    return {};
}

std::expected<void, QString> ensureFolder(const QString &path, int mode)
{
    if (QFileInfo(path).isDir())
        return {};
    if (!QDir().mkpath(path))
        return std::unexpected(QStringLiteral("mkdir failed"));
    if (::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) != 0)
        return std::unexpected(errnoText("chmod"));
    return {};
}

} // namespace orvi::AtomicFile
