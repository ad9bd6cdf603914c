#pragma once

// The system Now Playing source: runs the adapter's stream, merges its lines into the current
// state, restarts it when it ends, fills the state by one-shot gets, sends play/pause to the
// elected player and explains the source's health. Main thread only.

#include "app/MediaSources/AdapterRunner.hpp"
#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "core/MediaSources/AdapterInitialFetch.hpp"
#include "core/MediaSources/AdapterRestartPolicy.hpp"
#include "core/MediaSources/SystemNowPlayingFeed.hpp"
#include "core/MediaSources/SystemNowPlayingHealth.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace orvi {

class Clock;
class MainQueue;
class SystemLog;
class UserDefaults;

class SystemNowPlayingProvider final : public QObject, public SystemNowPlayingSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SystemNowPlayingProvider is made by the music model")
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(orvi::SystemNowPlayingProvider::StatusKind statusKind READ statusKind NOTIFY statusChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY statusChanged)
    Q_PROPERTY(bool testing READ isTesting NOTIFY testingChanged)
    Q_PROPERTY(QString testSummary READ testSummaryText NOTIFY lastTestChanged)
    Q_PROPERTY(int sendFailures READ sendFailures NOTIFY sendFailuresChanged)
public:
    // In the order of the status kinds; the keys start upper-case so that views can name them.
    enum class StatusKind { Off, Starting, Receiving, Silent, FilesMissing, Retrying, GaveUp };
    Q_ENUM(StatusKind)

    static constexpr double silentAfter = 6;
    static constexpr double panelThrottle = 5;
    static constexpr double sendCheckDelay = 2;
    static inline const QString adapterVersion = QStringLiteral("v0.7.7");
    static inline const QString logCategory = QStringLiteral("agora-tocando");

    // Everything given must outlive the provider; the runner is owned.
    SystemNowPlayingProvider(UserDefaults &defaults, std::unique_ptr<AdapterRunner> runner, MainQueue &queue,
        Clock &clock, SystemLog &systemLog, QString home, QObject *parent = nullptr);
    ~SystemNowPlayingProvider() override;

    bool isEnabled() const { return m_enabled; }
    const SystemNowPlayingStatus &status() const { return m_status; }
    StatusKind statusKind() const { return StatusKind(m_status.kind); }
    QString statusLabel() const { return m_status.label(); }
    std::optional<SystemNowPlayingState> current() const override { return m_current; }
    const std::optional<SystemNowPlayingRun> &lastRun() const { return m_lastRun; }
    const std::optional<SystemNowPlayingVerdict> &lastVerdict() const { return m_lastVerdict; }
    bool isTesting() const { return m_testing; }
    int sendFailures() const override { return m_sendFailures; }
    const std::optional<QDateTime> &lastEventAt() const { return m_lastEventAt; }
    qint64 restartCount() const { return m_restartCount; }
    const QString &lastStreamStderr() const { return m_lastStreamStderr; }
    const QString &streamCommand() const { return m_streamCommand; }
    const QString &adapterDirectory() const { return m_adapterDirectory; }

    // `onChange` is told when `current` changes and when `sendFailures` grows; `onNoticeChange`
    // when the switch, the status or the last test changes.
    void start() override;
    void stop() override;
    // A new stream with a fresh restart policy, when enabled and active.
    Q_INVOKABLE void restart();
    Q_INVOKABLE void setEnabled(bool on);
    // May refresh the state by a get, at most once every 5 s.
    void panelOpened();

    // Pause when the elected player plays, play otherwise.
    void sendPlayPause() override;
    // One get whose outcome becomes the last run and verdict.
    Q_INVOKABLE void runTest();
    std::optional<QString> testSummary() const;
    QString testSummaryText() const { return testSummary().value_or(QString()); }
    std::optional<QString> notice(bool safariJSSeesPlaying) const override;
    QString summary() const override;
    QStringList reportLines(const QString &system, bool safariJSSeesPlaying) const;

Q_SIGNALS:
    void enabledChanged();
    void statusChanged();
    void currentChanged();
    void lastTestChanged();
    void testingChanged();
    void sendFailuresChanged();

private:
    void launch();
    void handleLine(const QByteArray &line, quint64 token);
    void handleExit(qint32 code, const QString &stderrText, double ranFor, quint64 token);
    void fetchState(const AdapterFiles &files, quint64 token, const QString &reason, bool retryOnEmpty);
    void applyGet(const SystemNowPlayingRun &run, const AdapterFiles &files, quint64 token,
        double requestedAt, const QString &reason, bool retryOnEmpty);
    void setCurrent(const std::optional<SystemNowPlayingState> &state);
    void clearCurrent();
    void setStatus(const SystemNowPlayingStatus &status);
    void addSendFailure();

    UserDefaults &m_defaults;
    std::unique_ptr<AdapterRunner> m_runner;
    MainQueue &m_queue;
    Clock &m_clock;
    SystemLog &m_systemLog;
    QString m_home;

    bool m_enabled;
    SystemNowPlayingStatus m_status;
    std::optional<SystemNowPlayingState> m_current;
    std::optional<SystemNowPlayingRun> m_lastRun;
    std::optional<SystemNowPlayingVerdict> m_lastVerdict;
    bool m_testing = false;
    int m_sendFailures = 0;
    std::optional<QDateTime> m_lastEventAt;
    qint64 m_restartCount = 0;
    QString m_lastStreamStderr;
    QString m_streamCommand;
    QString m_adapterDirectory;
    SystemNowPlayingFeed m_feed;
    AdapterRestartPolicy m_policy;
    quint64 m_generation = 0;
    bool m_active = false;
    // A stream child was launched and has not ended since.
    bool m_streamRunning = false;
    AdapterInitialFetch m_initialFetch {panelThrottle};
    bool m_getInFlight = false;
    // Only the newest send is judged by the check that follows it.
    quint64 m_sendSerial = 0;
};

} // namespace orvi
