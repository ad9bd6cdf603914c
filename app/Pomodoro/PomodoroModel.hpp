#pragma once

// Drives the pomodoro timer: ticks the engine once a second and on wake, rings the bell at a phase
// end, keeps one notification pending for the end of the running phase, keeps the focus sound in step
// with the timer, writes sound choices to the tools settings, and publishes what the tab shows.

#include "app/Pomodoro/FocusSoundPlayer.hpp"
#include "app/Support/SettingsChoiceModel.hpp"
#include "core/Pomodoro/PomodoroEngine.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/Workspace.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace orvi {

class NotificationRouter;
class ToolsSettingsModel;

class PomodoroModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pomodoro module")
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockTextChanged)
    Q_PROPERTY(RunState runState READ runStateValue NOTIFY runStateChanged)
    Q_PROPERTY(bool isBreak READ isBreak NOTIFY phaseChanged)
    Q_PROPERTY(QString phaseLabel READ phaseLabel NOTIFY phaseChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterTextChanged)
    Q_PROPERTY(qint64 completedCount READ completedCount NOTIFY completedCountChanged)
    Q_PROPERTY(QString notificationStatus READ notificationStatus NOTIFY notificationStatusChanged)
    Q_PROPERTY(bool manualSoundOn READ manualSoundOn NOTIFY manualSoundOnChanged)
    Q_PROPERTY(QString completedText READ completedText NOTIFY completedCountChanged)
    Q_PROPERTY(orvi::FocusSoundPlayer *player READ player CONSTANT)
    // "Sem som", then the focus sounds in catalogue order.
    Q_PROPERTY(orvi::SettingsChoiceModel *soundChoices READ soundChoices CONSTANT)
    Q_PROPERTY(int soundIndex READ soundIndex NOTIFY soundSettingsChanged)
    Q_PROPERTY(double soundVolume READ soundVolume NOTIFY soundSettingsChanged)
public:
    enum class RunState { Idle, Running, Paused };
    Q_ENUM(RunState)

    static constexpr QLatin1StringView requestIdentifier {"orvi.pomodoro.phase-end"};
    static constexpr QLatin1StringView categoryIdentifier {"orvi.pomodoro.category"};

    struct Services {
        ToolsSettingsModel &tools;
        NotificationRouter &router;
        NotificationScheduler &scheduler;
        AudioOutput &audio;
        Workspace &workspace;
        MainQueue &queue;
        const Clock &clock;
    };
    explicit PomodoroModel(Services services, QObject *parent = nullptr);
    ~PomodoroModel() override;

    QString clockText() const { return m_clockText; }
    PomodoroPhase phase() const { return m_phase; }
    PomodoroRunState runState() const { return m_runState; }
    RunState runStateValue() const { return RunState(int(m_runState)); }
    bool isBreak() const { return PomodoroPhases::isBreak(m_phase); }
    QString phaseLabel() const { return PomodoroPhases::label(m_phase); }
    double progress() const { return m_progress; }
    QString counterText() const { return m_counterText; }
    qint64 focusIndex() const { return m_focusIndex; }
    qint64 completedCount() const { return m_completedCount; }
    QString notificationStatus() const { return m_notificationStatus; }
    bool manualSoundOn() const { return m_manualSoundOn; }
    QString completedText() const;
    FocusSoundPlayer *player() { return &m_sounds; }
    SettingsChoiceModel *soundChoices() { return &m_soundChoices; }
    int soundIndex() const;
    double soundVolume() const;
    bool isTicking() const { return m_timer.isValid() && !m_timer.isCancelled(); }
    FocusSoundPlayer &sounds() { return m_sounds; }
    const PomodoroEngine &engine() const { return m_engine; }

    void setModuleActive(bool active);
    Q_INVOKABLE void startOrPause();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void toggleManualSound();
    // None (or an empty text from the picker) chooses no sound.
    void chooseSound(const std::optional<QString> &id);
    // The picker's row: 0 is "Sem som"; out of range changes nothing.
    Q_INVOKABLE void chooseSoundAt(int index);
    Q_INVOKABLE void setVolume(double volume);
    QString diagnosticText() const;

    // The tray text after every refresh; none unless the counter is shown and the module is active.
    std::function<void(const std::optional<QString> &)> onMenuTextChanged;

Q_SIGNALS:
    void clockTextChanged();
    void runStateChanged();
    void phaseChanged();
    void progressChanged();
    void counterTextChanged();
    void completedCountChanged();
    void notificationStatusChanged();
    void manualSoundOnChanged();
    void soundSettingsChanged();

private:
    void refresh();
    void syncSound();
    void startTimer();
    void stopTimer();
    void tickStep();
    void prepareNotifications();
    void scheduleNotification();
    void withdrawNotification();
    void handlePhaseEnd(const PomodoroPhaseEnded &event);
    void setNotificationStatus(const QString &text);
    const PomodoroSettings &settings() const;

    Services m_services;
    FocusSoundPlayer m_sounds;
    SettingsChoiceModel m_soundChoices;
    EndBellPlayer m_bell;
    PomodoroEngine m_engine;
    WorkItem m_timer;
    Subscription m_wakeObserver;
    bool m_moduleEnabled = false;
    bool m_notificationsAllowed = false;

    QString m_clockText;
    PomodoroPhase m_phase = PomodoroPhase::focus;
    PomodoroRunState m_runState = PomodoroRunState::idle;
    double m_progress = 0;
    QString m_counterText;
    qint64 m_focusIndex = 1;
    qint64 m_completedCount = 0;
    QString m_notificationStatus;
    bool m_manualSoundOn = false;
};

} // namespace orvi
