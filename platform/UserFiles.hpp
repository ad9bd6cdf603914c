#pragma once

// Files the user picked in a chooser: read with a bound, written whole and private.

#include <QByteArray>
#include <QString>
#include <expected>
#include <optional>

namespace orvi {

class UserFiles {
public:
    virtual ~UserFiles() = default;
    // The size of a regular file; nothing when unknown (a pipe, a device, no such file).
    virtual std::optional<qint64> size(const QString &path) const = 0;
    // At most `limit` bytes from the start of the file, never more: a pipe, a device or a growing
    // file cannot fill the memory. The error is a short reason without contents.
    virtual std::expected<QByteArray, QString> read(const QString &path, qint64 limit) const = 0;
    // Replaces the file at once (never half written), readable by the user alone (0600).
    virtual std::expected<void, QString> write(const QString &path, const QByteArray &bytes) = 0;
};

} // namespace orvi
