#pragma once

// Whole-file writes that never leave a half-written file behind: a private temporary file in the
// same folder, fsync, rename over the target, fsync of the folder.

#include <QByteArray>
#include <QString>
#include <expected>

namespace orvi::AtomicFile {

// The file a write left in place, as the system saw it before the rename.
struct Written {
    qint64 modifiedNs = 0;
    qint64 size = 0;
    quint64 inode = 0;
};

// Writes `bytes` to `path` with the given permission bits (e.g. 0600). The error is a short
// reason without the contents; `errorNumber`, when given, receives the failing call's errno, and
// `written` what was written.
std::expected<void, QString> write(const QString &path, const QByteArray &bytes, int mode,
    int *errorNumber = nullptr, Written *written = nullptr);

// The first half of write(): the bytes in a private temporary file beside `path`, synced; the
// temporary file's path. The caller puts it in place (or removes it), then syncs the folder.
std::expected<QByteArray, QString> writeTemporary(
    const QString &path, const QByteArray &bytes, int mode, int *errorNumber, Written *written);
// Syncs the folder that holds `path`, so that a rename in it outlives a crash.
void syncFolderOf(const QByteArray &path);

// Whether `name` is that of one of these writes' temporary files: the target's name, ".tmp-" and six
// letters or digits. A target's name too long to take the suffix within the folder's limit is
// shortened before its extension, which it keeps. A write cut short (the process killed) leaves
// the file behind.
bool isTemporaryName(QStringView name);
// The name of the file a temporary file was written for, shortened as its temporary file's was.
QStringView targetOfTemporary(QStringView name);

// Creates the folder (and its parents) when missing and gives it these permission bits; an
// existing folder keeps its own.
std::expected<void, QString> ensureFolder(const QString &path, int mode);

} // namespace orvi::AtomicFile
