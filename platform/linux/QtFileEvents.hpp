#pragma once

// Folder events through QFileSystemWatcher (inotify); listings and reads never follow a symbolic
// link.

#include "platform/FileEvents.hpp"

namespace orvi {

class QtFileEvents final : public FileEvents {
public:
    bool directoryExists(const QString &path) const override;
    std::optional<QList<FolderFile>> list(const QString &folder) const override;
    Subscription watch(const QString &folder, std::function<void(Change)> onChange) override;
    std::optional<QByteArray> read(const QString &path, qint64 maxBytes) const override;
};

} // namespace orvi
