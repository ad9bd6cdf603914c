#pragma once

// Scripting on Linux: no desktop takes the players' script texts, so the texts Orvi generates for
// Spotify are recognised one by one and answered from Spotify's MPRIS player on the session bus,
// asynchronously with a time-out. Playback notices come from its PropertiesChanged, accepted only
// from the current owner of its bus name; launches and quits are that name appearing and vanishing.
// Every other text, and every text to another application, gets the error of a missing one.

#include "platform/Scripting.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

class QDBusServiceWatcher;

namespace orvi {

class MprisScripting final : public QObject, public Scripting {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.mpris.MediaPlayer2.spotify");
    static constexpr int defaultTimeoutMs = 3000;

    explicit MprisScripting(
        const QDBusConnection &bus, int timeoutMs = defaultTimeoutMs, QObject *parent = nullptr);

    void run(const QString &source, std::function<void(ScriptReply)> done) override;
    bool isRunning(const QString &bundleID) const override;
    // No grant exists here: a running player may be scripted.
    qint32 automationStatus(const QString &bundleID) const override;
    void requestAutomation(const QString &bundleID, std::function<void(qint32)> done) override;

    // The unique bus name that owns the player's name now; empty when none.
    const QString &owner() const { return m_owner; }

private Q_SLOTS:
    void handlePropertiesChanged(const QDBusMessage &message);

private:
    void startWatching();
    void setOwner(const QString &owner);
    void call(const QString &method, const QVariantList &arguments, std::function<void(QDBusMessage)> done);
    void answerQuery(std::function<void(ScriptReply)> done);
    void setPosition(double seconds, std::function<void(ScriptReply)> done);
    void later(std::function<void()> fn);

    QDBusConnection m_bus;
    int m_timeoutMs;
    QDBusServiceWatcher *m_watcher;
    QString m_owner;
    QVariantMap m_metadata; // the last metadata the owner announced
    QString m_status; // the last PlaybackStatus it announced
};

} // namespace orvi
