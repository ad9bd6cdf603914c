#pragma once

// The clipboard history's encrypted folder: the history file, the set-aside unreadable one and
// the blob files of images and thumbnails. Every call may touch the disk: the controller runs them
// on its I/O queue.

#include "core/Clipboard/ClipboardKeyError.hpp"
#include "core/Clipboard/ClipboardSnapshot.hpp"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <expected>
#include <memory>
#include <optional>

namespace orvi {

struct ClipboardStoreLoad {
    enum class Kind {
        loaded, // read, opened and decoded
        unreadable, // the file is there but corrupt or sealed with another key
        newerVersion, // the file was written by a newer Orvi: kept as it is, never set aside
        readFailed, // the file is there but could not be read now: worth trying again, not setting aside
        empty, // there is no history file
    };
    Kind kind = Kind::empty;
    std::optional<ClipboardSnapshot> snapshot;
    QString reason;
};

class ClipboardStorage {
public:
    virtual ~ClipboardStorage() = default;

    virtual std::expected<void, QString> saveHistory(const ClipboardSnapshot &snapshot) = 0;
    virtual ClipboardStoreLoad loadHistory() const = 0;
    // Moves the history file aside, replacing an older set-aside file; failures are ignored.
    virtual void quarantineUnreadableHistory() = 0;
    virtual bool hasSetAsideHistory() const = 0;
    // Removes what an interrupted save left beside the history and the blobs; answers how many.
    virtual int removeTemporaryFiles() = 0;
    // Removes the blob files not referenced (safe names only); answers how many went.
    virtual int sweepOrphans(const QSet<QString> &referenced) = 0;
    virtual bool hasBlob(const QString &name) const = 0;
    // An unsafe name writes nothing and is no error.
    virtual std::expected<void, QString> writeBlob(const QByteArray &bytes, const QString &name) = 0;
    virtual std::optional<QByteArray> readBlob(const QString &name) const = 0;
};

// The store opened with the history's key, or why there is no key.
using ClipboardStorageOpening = std::expected<std::shared_ptr<ClipboardStorage>, ClipboardKeyError>;

} // namespace orvi
