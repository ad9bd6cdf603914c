/*
 * Stores the clipboard history and its blobs as files in one folder, each sealed by BlobVault with
 * the given cipher and written through AtomicFile with mode 0600. Writes first create any missing
 * folders with mode 0700. Reads go through readWhole() and BlobVault::open(), and each failure
 * becomes a load kind or an empty optional. A history that cannot be opened can be moved aside
 * under a fixed name, and leftover temporary files and blobs that are no longer referenced are
 * removed by name.
 */
#include "platform/linux/ClipboardStore.hpp"

#include "core/Clipboard/ClipboardBlobPlanner.hpp"
#include "platform/linux/AtomicFile.hpp"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr int privateFolderMode = 0700;
constexpr int privateFileMode = 0600;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The whole file, or the errno of the failure.
std::expected<QByteArray, int> readWhole(const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(errno);
    QByteArray bytes;
    struct stat info { };
    // The size is only a capacity hint; the loop still reads until read() returns 0, so a file
    // that grows or shrinks meanwhile is read as it is.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(info.st_size);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int failure = errno;
            ::close(fd);
            return std::unexpected(failure);
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}
} // namespace

ClipboardStore::ClipboardStore(const QString &directory, std::shared_ptr<const BlobCipher> cipher)
    : m_directory(directory)
    , m_cipher(std::move(cipher))
{
}

QString ClipboardStore::defaultDirectory(const Paths &paths)
{
    return paths.applicationSupport() + u"/Clipboard"_s;
}

QString ClipboardStore::blobsDirectory() const
{
    return m_directory + u'/' + blobsFolderName;
}

QString ClipboardStore::historyPath() const
{
    return m_directory + u'/' + historyFileName;
}

QString ClipboardStore::blobPath(const QString &name) const
{
    return blobsDirectory() + u'/' + name;
}

BlobVault::CipherStep ClipboardStore::sealStep() const
{
    // The step captures the shared cipher, so it stays usable even after the store is gone.
    return [cipher = m_cipher](const QByteArray &plain) { return cipher->seal(plain); };
}

BlobVault::CipherStep ClipboardStore::openStep() const
{
    return [cipher = m_cipher](const QByteArray &sealed) { return cipher->open(sealed); };
}

std::expected<void, QString> ClipboardStore::ensureDirectories() const
{
    // Only the folders made here get 0700; folders already there are left as they are.
    QStringList missing;
    QString path = QDir::cleanPath(blobsDirectory());
    // Walks up from the blobs folder collecting each missing ancestor, then creates them outermost
    // first. Example: with only the store folder's parent present, the store folder is made, then
    // blobs.
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    for (const QString &folder : std::as_const(missing)) {
        // EEXIST is accepted in case the folder appeared meanwhile; chmod follows because mkdir's
        // mode is reduced by the umask.
        if (::mkdir(encoded(folder).constData(), privateFolderMode) != 0 && errno != EEXIST)
            return std::unexpected(u"mkdir: "_s + QString::fromLocal8Bit(std::strerror(errno)));
        ::chmod(encoded(folder).constData(), privateFolderMode);
    }
    if (!QFileInfo(blobsDirectory()).isDir())
        return std::unexpected(u"mkdir: not a folder"_s);
    return {};
}

std::expected<void, QString> ClipboardStore::saveHistory(const ClipboardSnapshot &snapshot)
{
    if (auto made = ensureDirectories(); !made)
        return made;
    const auto json = snapshot.encoded();
    if (!json)
        return std::unexpected(json.error());
    const auto vault = BlobVault::seal(*json, sealStep());
    if (!vault)
        return std::unexpected(u"cofre: "_s + describe(vault.error()));
    // The history is encoded and sealed before the history file is touched, so a failure there
    // leaves the old file in place.
    return AtomicFile::write(historyPath(), *vault, privateFileMode);
}

ClipboardStoreLoad ClipboardStore::loadHistory() const
{
    using Kind = ClipboardStoreLoad::Kind;
    struct stat info { };
    // A missing file means no history yet, not a failure; ENOENT from the open below (the file
    // removed in between) is treated the same.
    if (::lstat(encoded(historyPath()).constData(), &info) != 0 && errno == ENOENT)
        return {Kind::empty, std::nullopt, {}};
    const auto bytes = readWhole(historyPath());
    if (!bytes) {
        if (bytes.error() == ENOENT)
            return {Kind::empty, std::nullopt, {}};
        return {Kind::readFailed, std::nullopt, u"leitura do arquivo falhou"_s};
    }
    const auto json = BlobVault::open(*bytes, openStep());
    if (!json) {
        // An unsupported vault version and a newer snapshot format both report newerVersion, kept
        // apart from unreadable damage.
        const bool newer = json.error().kind == BlobVaultError::Kind::unsupportedVersion;
        return {newer ? Kind::newerVersion : Kind::unreadable, std::nullopt,
            u"cofre: "_s + describe(json.error())};
    }
    auto snapshot = ClipboardSnapshot::decode(*json);
    if (!snapshot) {
        const bool newer = snapshot.error().kind == ClipboardSnapshotError::Kind::newerVersion;
        return {newer ? Kind::newerVersion : Kind::unreadable, std::nullopt,
            u"formato: "_s + snapshot.error().text()};
    }
    return {Kind::loaded, std::move(*snapshot), {}};
}

void ClipboardStore::quarantineUnreadableHistory()
{
    // Without a history file to move there is nothing to set aside: keep the older copy.
    struct stat info { };
    if (::lstat(encoded(historyPath()).constData(), &info) != 0)
        return;
    // Only one set-aside copy is kept: the previous one is unlinked before the rename.
    const QByteArray aside = encoded(m_directory + u'/' + unreadableFileName);
    ::unlink(aside.constData());
    ::rename(encoded(historyPath()).constData(), aside.constData());
}

bool ClipboardStore::hasSetAsideHistory() const
{
    struct stat info { };
    return ::lstat(encoded(m_directory + u'/' + unreadableFileName).constData(), &info) == 0;
}

int ClipboardStore::removeTemporaryFiles()
{
    // AtomicFile writes "<name>.tmp-XXXXXX" beside its target; only regular files of that shape go.
    int removed = 0;
    for (const QString &folder : {m_directory, blobsDirectory()}) {
        // The glob is broader than AtomicFile::isTemporaryName; lstat and S_ISREG restrict removal
        // to regular files, so symlinks and folders matching the pattern stay.
        const QStringList names
            = QDir(folder).entryList({u"*.tmp-*"_s}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
        for (const QString &name : names) {
            const QByteArray path = encoded(folder + u'/' + name);
            struct stat info { };
            if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode)
                && ::unlink(path.constData()) == 0)
                ++removed;
        }
    }
    return removed;
}

void ClipboardStore::wipeEverything()
{
    wipeFolder(m_directory);
}

bool ClipboardStore::wipeFolder(const QString &directory)
{
    QDir(directory).removeRecursively();
    // QFileInfo::exists follows links, so a dangling symlink left at the path would read as
    // absent; isSymLink catches that case.
    return !QFileInfo::exists(directory) && !QFileInfo(directory).isSymLink();
}

QStringList ClipboardStore::listBlobNames() const
{
    return QDir(blobsDirectory())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

int ClipboardStore::sweepOrphans(const QSet<QString> &referenced)
{
    int removed = 0;
    for (const QString &name : ClipboardBlobPlanner::orphans(listBlobNames(), referenced)) {
        // Each orphan is checked against the planner's name rule again before unlink.
        if (ClipboardBlobPlanner::isSafeBlobName(name) && ::unlink(encoded(blobPath(name)).constData()) == 0)
            ++removed;
    }
    return removed;
}

bool ClipboardStore::hasBlob(const QString &name) const
{
    struct stat info { };
    return ClipboardBlobPlanner::isSafeBlobName(name)
        && ::lstat(encoded(blobPath(name)).constData(), &info) == 0;
}

std::expected<void, QString> ClipboardStore::writeBlob(const QByteArray &bytes, const QString &name)
{
    // A name the planner rejects writes nothing and returns success.
    if (!ClipboardBlobPlanner::isSafeBlobName(name))
        return {};
    if (auto made = ensureDirectories(); !made)
        return made;
    const auto vault = BlobVault::seal(bytes, sealStep());
    if (!vault)
        return std::unexpected(u"cofre: "_s + describe(vault.error()));
    return AtomicFile::write(blobPath(name), *vault, privateFileMode);
}

std::optional<QByteArray> ClipboardStore::readBlob(const QString &name) const
{
    // Every failure, whether a bad name, a read error or a vault error, gives nullopt with no
    // reason.
    if (!ClipboardBlobPlanner::isSafeBlobName(name))
        return std::nullopt;
    const auto bytes = readWhole(blobPath(name));
    if (!bytes)
        return std::nullopt;
    const auto plain = BlobVault::open(*bytes, openStep());
    if (!plain)
        return std::nullopt;
    return *plain;
}

QString ClipboardStore::describe(const BlobVaultError &error)
{
    switch (error.kind) {
    case BlobVaultError::Kind::unsupportedVersion:
        return u"versão "_s + QString::number(error.version) + u" não suportada"_s;
    case BlobVaultError::Kind::cipherFailed:
        return u"não decifrou (chave diferente ou arquivo corrompido)"_s;
    case BlobVaultError::Kind::badMagic:
        return u"cabeçalho inesperado"_s;
    case BlobVaultError::Kind::tooShort:
        return u"arquivo curto demais"_s;
    }
    // Reached only for a kind value outside the listed cases; it gives an empty text.
    return {};
}

} // namespace orvi
