#pragma once

// The pomodoro state machine: the phase, its run state, the place in the cycle and the end of the running
// phase. It keeps no timer: its owner ticks it, and a phase end is a date on the injected clock, so a late
// tick (sleep, a jump of the clock) only moves the moment the end is noticed.

#include "core/Pomodoro/PomodoroSettings.hpp"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

enum class PomodoroRunState { idle, running, paused };

namespace PomodoroRunStates {
QString rawValue(PomodoroRunState state);
} // namespace PomodoroRunStates

struct PomodoroPhaseEnded {
    PomodoroPhase ended;
    PomodoroPhase next;
    bool autoStarted;
    friend bool operator==(const PomodoroPhaseEnded &, const PomodoroPhaseEnded &) = default;
};

class PomodoroEngine {
public:
    using Now = std::function<QDateTime()>;

    PomodoroEngine(const PomodoroSettings &settings, Now now);

    const PomodoroSettings &settings() const { return m_settings; }
    PomodoroPhase phase() const { return m_phase; }
    PomodoroRunState state() const { return m_state; }
    qint64 focusIndex() const { return m_focusIndex; }
    qint64 completedFocusCount() const { return m_completedFocusCount; }
    std::optional<QDateTime> phaseEndDate() const { return m_endsAt; }
    bool isRunning() const { return m_state == PomodoroRunState::running; }

    double totalSeconds() const;
    double remaining() const;
    double progress() const;
    PomodoroPhase upcomingPhase() const;
    QString clock() const { return clockText(remaining()); }
    QString counterText() const;
    // None while idle.
    std::optional<QString> menuBarText() const;

    void start();
    void pause();
    void toggle();
    // Back to the first focus; the completed count lives as long as the engine.
    void reset();
    void skip();
    void apply(const PomodoroSettings &settings);
    // Ends at most one phase, the running one once its end is reached.
    QList<PomodoroPhaseEnded> tick();

    // Rounded up to whole seconds; "mm:ss" under an hour, "h:mm:ss" from an hour.
    static QString clockText(double seconds);

private:
    void begin(double seconds);
    void advance(bool countsAsCompleted);

    PomodoroSettings m_settings;
    Now m_now;
    PomodoroPhase m_phase = PomodoroPhase::focus;
    PomodoroRunState m_state = PomodoroRunState::idle;
    qint64 m_focusIndex = 1;
    qint64 m_completedFocusCount = 0;
    std::optional<QDateTime> m_endsAt;
    std::optional<double> m_pausedRemaining;
};

namespace PomodoroNotificationText {
struct Text {
    QString title;
    QString body;
    friend bool operator==(const Text &, const Text &) = default;
};
Text make(PomodoroPhase ended, PomodoroPhase next, const PomodoroSettings &settings);
} // namespace PomodoroNotificationText

} // namespace orvi
