#pragma once

// The cover cache on disk: one folder (0700) of image files (0600), written atomically; symlinks
// are neither read, listed nor followed.

#include "platform/ArtworkFiles.hpp"

namespace orvi {

class DiskArtworkFiles final : public ArtworkFiles {
public:
    // `folder` need not exist yet; it is created on the first write.
    explicit DiskArtworkFiles(QString folder);

    std::optional<QByteArray> read(const QString &name, qint64 maxBytes) override;
    void touch(const QString &name) override;
    bool write(const QString &name, const QByteArray &bytes) override;
    std::optional<QList<ArtworkCacheEntry>> list() override;
    void remove(const QString &name) override;

private:
    QString path(const QString &name) const;
    QString m_folder;
};

} // namespace orvi
