#pragma once

// Plays one focus sound without end, fading in and out and following volume changes with a fade;
// stands a generated noise in for a sound that cannot play, starts over when the audio output
// changes, and publishes what it plays and its last notice. The end bell rings once.

#include "core/Pomodoro/FocusSoundCatalog.hpp"
#include "core/Pomodoro/VolumeRamp.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <expected>
#include <functional>
#include <optional>

namespace orvi {

class FocusSoundPlayer final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pomodoro model")
    // Empty when stopped.
    Q_PROPERTY(QString playingName READ playingName NOTIFY playingNameChanged)
    // A failure or a substitution; empty when there is none.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
public:
    static constexpr double fadeInSeconds = 1.5;
    static constexpr double fadeOutSeconds = 1.0;
    static constexpr double fadeStepSeconds = 0.05;

    // The longest recording a loop may hold, in frames (about 7.5 minutes at 44.1 kHz).
    static constexpr qint64 maxLoopFrames = 20'000'000;

    // Sound files are looked for under `resourceRoot`, the application's own resources unless a test
    // gives a folder.
    FocusSoundPlayer(AudioOutput &output, MainQueue &queue, const Clock &clock,
        QString resourceRoot = defaultResourceRoot(), QObject *parent = nullptr);
    ~FocusSoundPlayer() override;

    QString playingName() const { return m_playingName.value_or(QString()); }
    bool isPlaying() const { return m_playingName.has_value(); }
    QString notice() const { return m_notice; }
    std::optional<QString> currentSoundID() const { return m_currentSoundID; }
    const VolumeRamp &ramp() const { return m_ramp; }

    // Plays this sound at this volume, or moves the sound already playing to it.
    void play(const FocusSound &sound, double volume);
    void stop(bool fade);
    // Starts the current sound again when the system stopped its stream (after a sleep).
    void restartIfNeeded();
    void clearNotice();
    QString diagnosticText() const;

    static QString defaultResourceRoot();
    // The sound file at the top of `root`, else in its subfolder "Sounds"; none when it is in neither.
    static std::optional<QUrl> resourceURL(const QString &name, const QString &ext, const QString &root);
    // The whole file in memory, or none after `failure` was given the reason (a text for the user).
    static std::optional<AudioBuffer> loadBuffer(
        const QUrl &url, const std::function<void(const QString &)> &failure);

Q_SIGNALS:
    void playingNameChanged();
    void noticeChanged();

private:
    std::expected<void, QString> start(const FocusSound &sound);
    void teardown();
    void startFadeTimer();
    void fadeStep();
    void outputChanged();
    void setPlayingName(std::optional<QString> name);
    void setNotice(const QString &notice);

    AudioOutput &m_output;
    MainQueue &m_queue;
    const Clock &m_clock;
    QString m_resourceRoot;
    std::optional<QString> m_playingName;
    QString m_notice;
    bool m_streaming = false;
    VolumeRamp m_ramp;
    WorkItem m_fadeTimer;
    std::optional<QString> m_currentSoundID;
    double m_volume = 0;
    Subscription m_outputObserver;
    bool m_stopAfterFade = false;
    double m_lastTick = 0;
    QString m_lastFailure;
};

class EndBellPlayer {
public:
    explicit EndBellPlayer(AudioOutput &output);
    // Never softer than 0.3, so that the end of a phase is heard.
    void play(double volume);

private:
    AudioOutput &m_output;
};

} // namespace orvi
