#pragma once

// The clipboard feature's one controller: the stored settings, switching the module on and off,
// the encrypted store (opening, debounced saving, the quit flush, the wipe), watching the
// clipboard and taking copies in, copy-back and paste, and what the tab and the diagnostics read.

#include "app/Clipboard/ClipboardFilesCheck.hpp"
#include "app/Clipboard/ClipboardIntake.hpp"
#include "app/Clipboard/ClipboardPaster.hpp"
#include "app/Clipboard/ClipboardPersistence.hpp"
#include "app/Clipboard/ClipboardRowsModel.hpp"
#include "app/Clipboard/ScreenshotWatcher.hpp"
#include "app/Support/SettingsChoiceModel.hpp"
#include "core/Clipboard/ClipboardFilter.hpp"
#include "core/Clipboard/ClipboardHistory.hpp"
#include "core/Clipboard/ClipboardKeyError.hpp"
#include "core/Clipboard/ClipboardStorageStatus.hpp"
#include "core/Clipboard/PastePlan.hpp"
#include "core/Clipboard/SelfWriteGuard.hpp"
#include "core/Panel/CopyFlash.hpp"
#include "platform/ClipboardStorage.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Subscription.hpp"
#include "platform/Workspace.hpp"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <expected>
#include <functional>
#include <memory>
#include <stop_token>

namespace orvi {

class Clock;
class KeySynth;
class Pasteboard;
class Permissions;
class UserDefaults;
class VideoFrames;
class WorkQueue;
class WorkerQueue;

// The services the controller runs on; every reference outlives it.
struct ClipboardServices {
    MainQueue &mainQueue;
    Clock &clock;
    UserDefaults &defaults;
    Pasteboard &pasteboard;
    KeySynth &keys;
    WorkQueue &io;
    Workspace *workspace = nullptr;
    // Opens the store folder with the history key from the keyring (made on first use), without
    // waiting: `done` gets the store, or why there is none, on the main thread, possibly before
    // this returns, possibly much later (the keyring may be asking for its password). Dropping the
    // subscription abandons the opening and `done` is never called.
    std::function<Subscription(std::function<void(ClipboardStorageOpening)> done)> openStorage;
    // Removes the store folder by its path; false when something stayed.
    std::function<bool()> wipeStorageFolder;
    // Deletes the history key without waiting, as openStorage asks for it: `done` gets false when
    // the keyring refused.
    std::function<Subscription(std::function<void(bool)> done)> deleteKey;
    // Shows the store folder in the file manager.
    std::function<void()> revealStoreFolder = {};
    // The screenshot watcher's own services; without them there is no capture.
    std::optional<CaptureServices> capture = std::nullopt;
    // Reads copied videos for their still and duration; without it they get neither.
    VideoFrames *videoFrames = nullptr;
    // The trust test the synthesized paste needs; without it the paste is taken as allowed.
    Permissions *permissions = nullptr;
    // Hashes copied images and makes their thumbnails off the main thread; without it, on it.
    WorkerQueue *imageWork = nullptr;
    // A Wayland session: a copy made in a Wayland window reaches Orvi with no owner it can name.
    bool waylandSession = false;
};

namespace ClipboardKeys {
inline const QString recording = QStringLiteral("orvi.clipboard.recording");
inline const QString paused = QStringLiteral("orvi.clipboard.paused");
inline const QString retentionDays = QStringLiteral("orvi.clipboard.retentionDays");
inline const QString itemLimitMB = QStringLiteral("orvi.clipboard.itemLimitMB");
inline const QString pasteOnClick = QStringLiteral("orvi.clipboard.pasteOnClick");
inline const QString videoLimitGB = QStringLiteral("orvi.clipboard.videoLimitGB");
inline const QString ignoredApps = QStringLiteral("orvi.clipboard.ignoredApps");
inline const QString lastPurgeAt = QStringLiteral("orvi.clipboard.lastPurgeAt");
inline const QString lastPurgeCount = QStringLiteral("orvi.clipboard.lastPurgeCount");
} // namespace ClipboardKeys

class ClipboardModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool isActive READ isActive NOTIFY activeChanged)
    // The visible entries: the history filtered by `query` and `kindFilter`.
    Q_PROPERTY(orvi::ClipboardRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(KindFilter kindFilter READ kindFilterValue WRITE setKindFilterValue NOTIFY queryChanged)
    Q_PROPERTY(QString kindFilterLabel READ kindFilterLabel NOTIFY queryChanged)
    // The kind menu's entries, in the order of `KindFilter`.
    Q_PROPERTY(orvi::SettingsChoiceModel *kindFilterOptions READ kindFilterOptions CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(int pinnedCount READ pinnedCountValue NOTIFY itemsChanged)
    Q_PROPERTY(QString includePinnedText READ includePinnedText NOTIFY itemsChanged)
    Q_PROPERTY(EmptyState emptyState READ emptyState NOTIFY viewStateChanged)
    Q_PROPERTY(FooterState footerState READ footerState NOTIFY viewStateChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY viewStateChanged)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY bannerChanged)
    Q_PROPERTY(orvi::ScreenshotWatcher *capture READ capture CONSTANT)
    // The settings page: the retention choices with the current one, and the ignored applications.
    Q_PROPERTY(orvi::SettingsChoiceModel *retentionChoices READ retentionChoices CONSTANT)
    Q_PROPERTY(int retentionIndex READ retentionIndex NOTIFY settingsChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *ignoredAppsModel READ ignoredAppsModel CONSTANT)
    Q_PROPERTY(QString ignoredAppsSessionNote READ ignoredAppsSessionNote CONSTANT)
    Q_PROPERTY(QString banner READ banner NOTIFY bannerChanged)
    Q_PROPERTY(bool recordingEnabled READ recordingEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY settingsChanged)
    Q_PROPERTY(int retentionDays READ retentionDays NOTIFY settingsChanged)
    Q_PROPERTY(bool pasteOnClick READ pasteOnClick WRITE setPasteOnClick NOTIFY settingsChanged)
    Q_PROPERTY(QStringList ignoredApps READ ignoredApps NOTIFY settingsChanged)
    Q_PROPERTY(QString storageLabel READ storageLabel NOTIFY storageStatusChanged)
    // Empty while the history is saved (or the module is off); else why it is not, and the cure.
    Q_PROPERTY(QString storageNotice READ storageNotice NOTIFY storageStatusChanged)
    // The history's key is still being asked of the keyring.
    Q_PROPERTY(bool waitingForKeyring READ waitingForKeyring NOTIFY storageStatusChanged)
public:
    // The kind menu's choices, in its order.
    enum class KindFilter { All, Pinned, Text, Links, Images, Files };
    Q_ENUM(KindFilter)
    // What the tab shows in place of the list, when not the list.
    enum class EmptyState { None, RecordingOff, Paused, NothingCopied, NothingFound };
    Q_ENUM(EmptyState)
    // The footer's left part: recording off with the "Ativar" button, paused, or the counts.
    enum class FooterState { RecordingOffNotice, PausedNotice, Counts };
    Q_ENUM(FooterState)

    // Timings, in seconds.
    static constexpr double purgeInterval = 3600;
    static constexpr double saveDelay = 1.0;
    static constexpr double bannerSeconds = 4;
    static constexpr double pasteHintSeconds = 10;
    static constexpr double flashSeconds = 1.0;
    static constexpr double modifierPollInterval = 0.05;
    static constexpr double modifierMaxWait = 1.5;
    // A file's existence is asked again after this; the rows on screen ask every refresh.
    static constexpr double existenceReuseSeconds = 5;
    static constexpr double filesRefreshInterval = 1;
    static constexpr qsizetype existenceCacheLimit = 400;
    // How long the keyring may take to give the history's key (or to delete it). It may be showing its
    // password prompt: a person who sees it answers well within a minute, and one who does not should not
    // wait longer than that to be told the history is not being saved.
    static constexpr double keyringWait = 60;

    explicit ClipboardModel(ClipboardServices services, QObject *parent = nullptr);
    ~ClipboardModel() override;

    // The history's entries, republished after every change.
    const QList<ClipboardItem> &items() const { return m_items; }
    bool isActive() const { return m_active; }
    ClipboardStorageStatus storageStatus() const { return m_persistence.storageStatus(); }
    QString storageLabel() const { return storageStatus().label(); }
    QString storageNotice() const { return m_persistence.storageNotice(); }
    bool waitingForKeyring() const
    {
        return storageStatus().kind == ClipboardStorageStatus::Kind::waitingForKeyring;
    }
    QString banner() const { return m_banner.value_or(QString()); }
    bool hasBanner() const { return m_banner.has_value(); }
    const CopyFlash<QUuid> &copyFlash() const { return m_paster.copyFlash(); }
    bool recordingEnabled() const { return m_recordingEnabled; }
    bool paused() const { return m_paused; }
    int retentionDays() const { return int(m_retentionDays); }
    bool retentionIsDefault() const { return m_retentionIsDefault; }
    qint64 itemLimitMB() const { return m_itemLimitMB; }
    bool pasteOnClick() const { return m_pasteOnClick; }
    // Stores the choice too.
    void setPasteOnClick(bool on);
    qint64 videoLimitGB() const { return m_videoLimitGB; }
    // An allowed value stays, anything else becomes the default; the result is published and stored.
    void setVideoLimitGB(qint64 gigabytes);
    QStringList ignoredApps() const { return m_ignoredApps; }
    const ClipboardHistory &history() const { return m_history; }
    ClipboardServices &services() { return m_s; }
    // The screenshot watcher, made on first use; none without its services.
    ScreenshotWatcher *capture() const;
    SelfWriteGuard &selfGuard() { return m_intake.selfGuard(); }
    // Orvi wrote to the clipboard elsewhere (a report, a link): known as its own at once, however
    // soon another change follows.
    qint64 markOwnWrite(qint64 changeCount) { return m_intake.markOwnWrite(changeCount); }
    // Thumbnails held in memory, a bounded cache.
    qsizetype cachedThumbnailCount() const { return m_persistence.cachedThumbnailCount(); }
    bool isMonitoring() const { return m_intake.isMonitoring(); }
    qint64 capturedCount() const { return m_intake.capturedCount(); }
    const QHash<QString, qint64> &ignoredCounts() const { return m_intake.ignoredCounts(); }

    // Hooks of the application: close the panel giving the focus back; open it on this tab; the
    // application that was in front before the panel opened (the paste goes there only).
    std::function<void()> requestCollapse;
    std::function<void()> requestOpenTab;
    std::function<std::optional<RunningApplication>()> pasteTarget;

    void activate();
    void deactivate();
    // Writes the history now and waits for it (switch-off, quit).
    void flushSync() { m_persistence.flushSync(); }

    Q_INVOKABLE void setRecordingEnabled(bool on);
    void setPaused(bool paused);
    void setRetentionDays(qint64 days);
    void setItemLimitMB(qint64 megabytes);
    // None when added, else the message to show.
    std::optional<QString> addIgnoredApp(const QString &bundleID);
    Q_INVOKABLE void removeIgnoredApp(const QString &bundleID);
    Q_INVOKABLE void restoreDefaultIgnoredApps();
    // The settings page's editor: empty when added, else the refusal to show.
    Q_INVOKABLE QString addIgnoredAppFromEditor(const QString &bundleID);
    SettingsChoiceModel *retentionChoices() { return &m_retentionChoices; }
    int retentionIndex() const;
    Q_INVOKABLE void setRetentionIndex(int index);
    SettingsChoiceModel *ignoredAppsModel() { return &m_ignoredAppsModel; }
    // What the ignored applications cannot see in this session; empty where they see every copy.
    QString ignoredAppsSessionNote() const;
    Q_INVOKABLE void revealStoreFolder();

    void remove(const QUuid &id);
    Q_INVOKABLE void clearAll(bool includePinned);
    void togglePin(const QUuid &id);
    Q_INVOKABLE void eraseEverythingAndKey();

    // A capture of the screenshot watcher, already on the clipboard.
    void recordCapture(const ClipboardContent &content, const QByteArray &png, ClipboardOrigin origin)
    {
        m_intake.recordCapture(content, png, origin);
    }

    bool copyBack(const ClipboardItem &item) { return m_paster.copyBack(item); }
    void use(const ClipboardItem &item, bool forcePaste) { m_paster.use(item, forcePaste); }
    // Reads the clipboard off the main thread, then writes its plain text and pastes it.
    Q_INVOKABLE void pastePlainTextFromCurrentPasteboard() { m_paster.pastePlainTextFromCurrentPasteboard(); }
    bool isFlashingCopied(const QUuid &id) const { return m_paster.isFlashingCopied(id); }

    // Which of these files exist: each answer is reused for 5 seconds, and the answers are all
    // forgotten when more than 400 paths are remembered.
    ClipboardFilesState filesState(const QStringList &paths) { return m_filesCheck.filesState(paths); }
    // A tab view shows the rows, or no longer does: while one does, files are checked again each
    // second (each answer still reused for its 5 seconds).
    Q_INVOKABLE void setViewOnScreen(QObject *view, bool onScreen)
    {
        m_filesCheck.setViewOnScreen(view, onScreen);
    }

    // The tab's list: the history filtered by `query` and `kindFilter`.
    QList<ClipboardItem> visibleItems();
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    ClipboardKindFilter kindFilter() const { return m_kindFilter; }
    void setKindFilter(ClipboardKindFilter filter);
    KindFilter kindFilterValue() const { return KindFilter(int(m_kindFilter)); }
    void setKindFilterValue(KindFilter filter) { setKindFilter(ClipboardKindFilter(int(filter))); }
    QString kindFilterLabel() const;
    SettingsChoiceModel *kindFilterOptions() { return &m_kindFilterOptions; }
    ClipboardRowsModel *rows() { return &m_rows; }
    qsizetype pinnedCount() const { return m_history.pinnedCount(); }
    int pinnedCountValue() const { return int(pinnedCount()); }
    int itemCount() const { return int(m_items.size()); }
    EmptyState emptyState() const;
    FooterState footerState() const;
    QString footerText() const;
    // The clear question: how many of how many entries go.
    Q_INVOKABLE static QString clearQuestion(int removed, int total);
    QString includePinnedText() const;

    // The row actions, by the entry's id (unknown ids do nothing).
    Q_INVOKABLE void useItem(const QString &id, bool forcePaste);
    Q_INVOKABLE void copyItem(const QString &id);
    Q_INVOKABLE void togglePinItem(const QString &id);
    Q_INVOKABLE void removeItem(const QString &id);
    // The tab's "Ajustes do Clipboard…".
    Q_INVOKABLE void openSettings();
    std::function<void()> onOpenSettings;
    std::optional<QByteArray> thumbnailBytes(const ClipboardItem &item)
    {
        return m_persistence.thumbnailBytes(item);
    }
    QString diagnosticSummary() const;

    void showBanner(const QString &text, double seconds);

Q_SIGNALS:
    void itemsChanged();
    void activeChanged();
    void bannerChanged();
    void settingsChanged();
    void storageStatusChanged();
    void copyFlashChanged();
    void queryChanged();
    // The empty state or the footer may have changed.
    void viewStateChanged();

private:
    friend class ClipboardPersistence;
    friend class ClipboardIntake;
    friend class ClipboardPaster;

    ClipboardPolicy makePolicy() const;
    void applyPolicy();
    void purgeNow();
    void schedulePurge();
    void publishItems();
    void refreshRows();
    std::optional<ClipboardItem> itemWithID(const QString &id) const;
    void keyDeletionFinished(bool folderGone, bool keyGone);
    void log(const QString &message) const;

    ClipboardServices m_s;
    QList<ClipboardItem> m_items;
    bool m_active = false;
    std::optional<QString> m_banner;
    bool m_recordingEnabled = false;
    bool m_paused = false;
    qint64 m_retentionDays = 7;
    bool m_retentionIsDefault = true;
    qint64 m_itemLimitMB = 10;
    bool m_pasteOnClick = false;
    qint64 m_videoLimitGB = 2;
    QStringList m_ignoredApps;

    ClipboardHistory m_history;
    ClipboardPersistence m_persistence {*this};
    WorkItem m_purgeTimer;
    WorkItem m_bannerWork;
    // The wipe's deletion of the key, and the bound on the wait for it.
    Subscription m_keyDeletion;
    WorkItem m_keyDeletionWait;
    qint64 m_purgedThisSession = 0;
    std::optional<QString> m_purgeSkippedReason;
    ClipboardFilter::Session m_filter;
    QString m_query;
    ClipboardKindFilter m_kindFilter = ClipboardKindFilter::all;
    ClipboardRowsModel m_rows;
    SettingsChoiceModel m_kindFilterOptions;
    SettingsChoiceModel m_retentionChoices;
    SettingsChoiceModel m_ignoredAppsModel;
    ClipboardFilesCheck m_filesCheck {m_s, m_rows};
    mutable std::unique_ptr<ScreenshotWatcher> m_capture;
    ClipboardPaster m_paster {*this};
    // Last, so that it goes first: its open jobs end before anything they would touch.
    ClipboardIntake m_intake {*this};
};

} // namespace orvi
