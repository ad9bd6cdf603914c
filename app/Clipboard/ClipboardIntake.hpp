#pragma once

// Watching the clipboard and taking copies in: the change notices, the read of another application's change
// off the main thread, our own writes told apart, and the entries added to the history (images
// hashed and thumbnailed, videos given their still and duration).

#include "core/Clipboard/ClipboardEchoFilter.hpp"
#include "core/Clipboard/ClipboardHistory.hpp"
#include "core/Clipboard/SelfWriteGuard.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Subscription.hpp"

#include <QHash>
#include <QObject>
#include <memory>
#include <optional>
#include <stop_token>

namespace orvi {

class ClipboardModel;
class ClipboardPersistence;
class VideoThumbnailer;
struct ClipboardServices;
struct PasteboardChange;
struct VideoThumbnailOutput;

class ClipboardIntake final : public QObject {
public:
    explicit ClipboardIntake(ClipboardModel &model);
    ~ClipboardIntake() override;

    // "texto", "link", "imagem" or "arquivos": the word the log and the diagnostics use.
    static QString kindWord(const ClipboardContent &content);

    SelfWriteGuard &selfGuard() { return m_selfGuard; }
    bool isMonitoring() const { return m_changes.isActive(); }
    qint64 capturedCount() const { return m_capturedCount; }
    const QHash<QString, qint64> &ignoredCounts() const { return m_ignoredCounts; }

    void startMonitorIfNeeded();
    void stopMonitor();
    // A capture of the screenshot watcher, already on the clipboard.
    void recordCapture(const ClipboardContent &content, const QByteArray &png, ClipboardOrigin origin);
    // Our own write: its change is not taken in.
    qint64 markOwnWrite(qint64 changeCount);

private:
    // A change of another application is checked, and read off the main thread.
    void tick();
    void countIgnored(const QString &reason);
    void handleChange();
    void readChange();
    void finishChangeRead(const std::stop_source &read, qint64 changeCount, const PasteboardChange &change);
    void takeChange(const PasteboardChange &change);
    void noteOwnWrite();
    // The history stops: the read in flight is dropped, whatever it read.
    void stopChangeRead();
    // A newer change came: the read in flight is told to stop.
    void supersedeChangeRead();
    void ingest(const ClipboardContent &content, const QByteArray &png, ClipboardOrigin origin,
        const std::optional<QString> &bundleID, const std::optional<QString> &appName,
        const QStringList &types);
    void add(const ClipboardCandidate &candidate, const QByteArray &png, const QByteArray &thumbnail);
    // False when even the newest image could not be kept.
    bool makeRoomInMemory(const QUuid &newest);
    void enrichVideoIfNeeded(const ClipboardItem &item);
    void finishVideo(const QUuid &id, const QString &path, const VideoThumbnailOutput &output);

    ClipboardModel &m_model;
    ClipboardServices &m_s;
    ClipboardHistory &m_history;
    ClipboardPersistence &m_persistence;
    const bool &m_active;
    const bool &m_recordingEnabled;
    const bool &m_paused;
    const qint64 &m_videoLimitGB;
    Subscription m_changes;
    bool m_tickPosted = false;
    qint64 m_lastChangeCount = 0;
    // The read of the last change until its answer is back: one at a time. A newer change stops
    // it (its answer is dropped) and waits for its end to be read.
    std::optional<std::stop_source> m_changeRead;
    bool m_changeWaiting = false;
    // The history stopped while the read was in flight: even a read of Wayland's offer is dropped.
    bool m_changeReadCancelled = false;
    SelfWriteGuard m_selfGuard {8};
    ClipboardEchoFilter m_echoes;
    qint64 m_capturedCount = 0;
    QHash<QString, qint64> m_ignoredCounts;
    // Last, so that it goes first: its open jobs end before anything they would touch.
    std::unique_ptr<VideoThumbnailer> m_videoThumbnailer;
};

} // namespace orvi
