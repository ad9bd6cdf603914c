#pragma once

// A folder of the user's, watched: its regular files (never through a symbolic link), a notice
// when its contents change or when the folder itself goes, and reading one file with a size cap.

#include "platform/Subscription.hpp"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

struct FolderFile {
    QString name;
    // 0 when the size cannot be read.
    qint64 size = 0;

    friend bool operator==(const FolderFile &, const FolderFile &) = default;
};

class FileEvents {
public:
    enum class Change { contents, folderGone };

    virtual ~FileEvents() = default;

    virtual bool directoryExists(const QString &path) const = 0;
    // The folder's regular files, hidden ones and symbolic links left out, in the file system's
    // order; nothing when the folder cannot be read.
    virtual std::optional<QList<FolderFile>> list(const QString &folder) const = 0;
    // Calls `onChange` on the main thread while the subscription lives; an inactive subscription
    // when the folder cannot be watched.
    virtual Subscription watch(const QString &folder, std::function<void(Change)> onChange) = 0;
    // A regular file's bytes (not through a symbolic link); nothing when it is larger than
    // `maxBytes` or cannot be read.
    virtual std::optional<QByteArray> read(const QString &path, qint64 maxBytes) const = 0;
};

} // namespace orvi
