#pragma once

// Picked files in memory; a test plants files, makes paths fail and reads what was written.

#include "platform/UserFiles.hpp"

#include <QHash>
#include <QSet>

namespace orvi {

class SimUserFiles final : public UserFiles {
public:
    std::optional<qint64> size(const QString &path) const override
    {
        if (!files.contains(path) || unknownSize.contains(path))
            return std::nullopt;
        return files.value(path).size();
    }
    std::expected<QByteArray, QString> read(const QString &path, qint64 limit) const override
    {
        lastReadLimit = limit;
        if (!files.contains(path) || unreadable.contains(path))
            return std::unexpected(QStringLiteral("sem permissão"));
        return files.value(path).left(limit);
    }
    std::expected<void, QString> write(const QString &path, const QByteArray &bytes) override
    {
        if (unwritable.contains(path))
            return std::unexpected(QStringLiteral("Permissão negada"));
        files.insert(path, bytes);
        return {};
    }

    QHash<QString, QByteArray> files;
    QSet<QString> unreadable;
    QSet<QString> unwritable;
    // Paths whose size is unknown, as for a pipe.
    QSet<QString> unknownSize;
    mutable std::optional<qint64> lastReadLimit;
};

} // namespace orvi
