#pragma once

// The clipboard history's encrypted store: opening it, the debounced save and the quit flush,
// what the storage status says, and the thumbnails read back from it.

#include "core/Clipboard/ClipboardHistory.hpp"
#include "core/Clipboard/ClipboardStorageStatus.hpp"
#include "platform/ClipboardStorage.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Subscription.hpp"

#include <QHash>
#include <QObject>
#include <memory>
#include <optional>

namespace orvi {

class ClipboardModel;
struct ClipboardServices;

class ClipboardPersistence final : public QObject {
public:
    explicit ClipboardPersistence(ClipboardModel &model);
    ~ClipboardPersistence() override;

    ClipboardStorageStatus storageStatus() const;
    QString storageNotice() const;
    const std::optional<QString> &saveError() const { return m_saveError; }
    const std::shared_ptr<ClipboardStorage> &store() const { return m_store; }
    // Moves whenever the store is opened or dropped: background answers about an older one are stale.
    quint64 generation() const { return m_storeGeneration; }
    // Thumbnails kept in memory, by blob name: at most thumbCacheLimit, emptied when full.
    static constexpr qsizetype thumbCacheLimit = 150;
    void cacheThumbnail(const QString &name, const QByteArray &bytes);
    void clearThumbnails() { m_thumbCache.clear(); }
    qsizetype cachedThumbnailCount() const { return m_thumbCache.size(); }

    // The blobs of images copied while there is no store (the key awaited, or not given): held in
    // memory, at most heldBlobsLimit bytes, and written to the store when it opens.
    static constexpr qint64 heldBlobsLimit = 100'000'000;
    // Writes these blobs (name, bytes) to the store, or holds them in memory without one.
    void keepBlobs(const QList<std::pair<QString, QByteArray>> &blobs);
    // A held blob, else the store's; none when neither has it.
    std::optional<QByteArray> readBlob(const QString &name);
    bool holdsBlob(const QString &name) const { return m_heldBlobs.contains(name); }
    // The bytes held in memory once those no entry uses are let go.
    qint64 heldBytesInUse();

    // Asks for the key and answers at once: until the key comes (or the keyring is given up on)
    // the status is waitingForKeyring and copies are kept in memory.
    void openStore();
    // Forgets the store (switch-off, the wipe); the status becomes inactive.
    void drop();
    void scheduleSave(bool immediate);
    void cancelSave() { m_saveWork.cancel(); }
    // Writes the history now and waits for it (switch-off, quit).
    void flushSync();
    std::optional<QByteArray> thumbnailBytes(const ClipboardItem &item);

private:
    void storageOpened(const ClipboardStorageOpening &opened);
    void keyringDidNotAnswer();
    void stopWaiting();
    void performSave();
    void saveFinished(bool ok);
    void setStorage(const ClipboardStorageStatus &status);

    ClipboardModel &m_model;
    ClipboardServices &m_s;
    ClipboardHistory &m_history;
    const bool &m_active;
    ClipboardStorageStatus m_diskStatus = ClipboardStorageStatus::inactive();
    std::optional<QString> m_saveError;
    // While the history is kept in memory only: what would let it be saved.
    QString m_memoryOnlyRemedy;
    std::shared_ptr<ClipboardStorage> m_store;
    quint64 m_storeGeneration = 0;
    // Saves that must not sweep orphans: a set-aside file exists, or the last save failed.
    bool m_sweepAllowed = true;
    WorkItem m_saveWork;
    // The key asked for, and the bound on the wait for it.
    Subscription m_opening;
    WorkItem m_keyringWait;
    QHash<QString, QByteArray> m_thumbCache;
    QHash<QString, QByteArray> m_heldBlobs;
    qint64 m_heldBytes = 0;
};

} // namespace orvi
