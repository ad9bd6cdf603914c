#pragma once

// Picked files on disk: bounded reads that never block on a pipe, atomic private writes.

#include "platform/UserFiles.hpp"

namespace orvi {

class PosixUserFiles final : public UserFiles {
public:
    std::optional<qint64> size(const QString &path) const override;
    std::expected<QByteArray, QString> read(const QString &path, qint64 limit) const override;
    std::expected<void, QString> write(const QString &path, const QByteArray &bytes) override;
};

} // namespace orvi
