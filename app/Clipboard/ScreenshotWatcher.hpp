#pragma once

// Watches the folder where screenshots and screen recordings are saved and, once a new one has
// been written, puts it on the clipboard (a screenshot as PNG, a recording as its file) and hands
// it to the history. Off by default; asks the user's consent once.

#include "core/Capture/CaptureWatchState.hpp"
#include "core/Capture/ScreenCaptureLocation.hpp"
#include "platform/FileEvents.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class Alerts;
class ClipboardModel;
class FilePanels;

// What the watcher runs on besides the clipboard controller's own services.
struct CaptureServices {
    FileEvents &files;
    Alerts &alerts;
    FilePanels &filePanels;
    QString home;
    // The desktop's screenshot folder (GNOME Shell's, named in the user's language), when it has one.
    std::optional<QString> systemFolder;
    // Where to watch when neither the user's choice nor the screenshot folder is usable, the first
    // that exists: the desktop's pictures folder, then its desktop folder.
    QStringList defaultFolders;
};

namespace CaptureKeys {
inline const QString enabled = QStringLiteral("orvi.capture.enabled");
inline const QString consentGiven = QStringLiteral("orvi.capture.consentGiven");
inline const QString folder = QStringLiteral("orvi.capture.folder");
} // namespace CaptureKeys

class ScreenshotWatcher final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the clipboard controller")
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    // The user picked a folder (the settings page then offers the system's again).
    Q_PROPERTY(bool hasChosenFolder READ hasChosenFolder NOTIFY folderChanged)
public:
    static constexpr int maxTicks = 600;
    static constexpr double pollInterval = 0.5;
    static constexpr qint64 maxScreenshotBytes = 50'000'000;

    ScreenshotWatcher(ClipboardModel &model, CaptureServices services);
    ~ScreenshotWatcher() override;

    bool enabled() const { return m_enabled; }
    QString status() const { return m_status; }
    QString folderText() const { return m_folderText; }
    bool hasChosenFolder() const;
    bool isWatching() const { return m_source.isActive(); }
    const CaptureWatchState &state() const { return m_state; }

    // The settings switch; the first switch-on asks for consent.
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void chooseFolder();
    // Forgets the user's folder and goes back to the system's.
    Q_INVOKABLE void useSystemFolder();
    void restartIfRunning();
    void start();
    void shutdown() { stop(); }
    QString diagnosticSummary() const;

Q_SIGNALS:
    void enabledChanged();
    void statusChanged();
    void folderChanged();

private:
    void stop();
    void switchOn();
    CaptureFolder currentFolder() const;
    std::optional<QList<CaptureEntry>> listing(const QString &path) const;
    void directoryChanged(FileEvents::Change change);
    void pollOnce();
    void ensurePollTimer();
    void deliver(const CaptureReady &ready, const QString &folderPath);
    std::optional<QByteArray> pngData(const QString &path) const;
    void setStatus(const QString &status);
    void setEnabledValue(bool on);
    void refreshFolderText();
    void log(const QString &message) const;

    ClipboardModel &m_model;
    CaptureServices m_s;
    bool m_enabled = false;
    QString m_status;
    QString m_folderText;
    CaptureWatchState m_state {maxTicks};
    std::optional<CaptureFolder> m_folder;
    Subscription m_source;
    WorkItem m_pollTimer;
    qint64 m_copiedScreenshots = 0;
    qint64 m_copiedRecordings = 0;
    qint64 m_failures = 0;
};

} // namespace orvi
