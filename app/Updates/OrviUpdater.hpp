#pragma once

// Whether the settings may start an update check, and the update that a scheduled check left to
// Orvi to point out gently.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class MainQueue;
class Updater;

class OrviUpdater final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(QString pendingUpdateVersion READ pendingUpdateVersion NOTIFY pendingUpdateVersionChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
public:
    OrviUpdater(Updater &updater, MainQueue &mainQueue, QObject *parent = nullptr);

    bool canCheckForUpdates() const { return m_canCheck; }
    // Empty when nothing is pending.
    QString pendingUpdateVersion() const { return m_pending; }
    // "Versão <short version> (<build>)", with "?" for a missing value.
    static QString versionText(const QString &shortVersion, const QString &build);
    QString versionText() const;

    // Copies the service's current answer (done once at launch).
    void refreshCanCheck();
    // The check button: hides the reminder at once, then asks the service.
    Q_INVOKABLE void checkForUpdates();

    // What the program was built from, shown beside its version.
    QString build;
    // Brings Orvi to the front when the service shows a found update of a scheduled check.
    std::function<void()> activateApp;
    std::function<void(const QString &line)> logLine;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void pendingUpdateVersionChanged();

private:
    void setCanCheck(bool value);
    void setPending(const QString &version);

    Updater &m_updater;
    MainQueue &m_mainQueue;
    bool m_canCheck = false;
    QString m_pending;
};

} // namespace orvi
