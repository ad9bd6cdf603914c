#pragma once

// A record folder on disk: atomic 0600 writes in a 0700 folder made on first write, reads that
// never follow a symbolic link, and set-aside records renamed beside the others.

#include "platform/RecordFolder.hpp"

namespace orvi {

class DiskRecordFolder final : public RecordFolder {
public:
    explicit DiskRecordFolder(QString path);

    std::optional<QByteArray> read(const QString &name, qint64 maxBytes) override;
    bool write(const QString &name, const QByteArray &bytes) override;
    void remove(const QString &name) override;
    void setAside(const QString &name) override;
    QList<RecordFileInfo> list() const override;

    const QString &path() const { return m_path; }

private:
    // The full path of a bare file name; empty for anything that could leave the folder.
    QString filePath(const QString &name) const;

    QString m_path;
};

} // namespace orvi
