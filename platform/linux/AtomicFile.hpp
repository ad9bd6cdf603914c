#pragma once

// Whole-file writes that never leave a half-written file behind: a private temporary file in the
// same folder, fsync, rename over the target, fsync of the folder.

#include <QByteArray>
#include <QString>
#include <expected>

namespace orvi::AtomicFile {

// Writes `bytes` to `path` with the given permission bits (e.g. 0600). The error is a short
// reason without the contents; `errorNumber`, when given, receives the failing call's errno.
std::expected<void, QString> write(
    const QString &path, const QByteArray &bytes, int mode, int *errorNumber = nullptr);

// Creates the folder (and its parents) when missing and gives it these permission bits; an
// existing folder keeps its own.
std::expected<void, QString> ensureFolder(const QString &path, int mode);

} // namespace orvi::AtomicFile
