#pragma once

// The pomodoro timer's configuration: phase lengths, the cycle, four switches and the focus sound.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class PomodoroPhase { focus, shortBreak, longBreak };

namespace PomodoroPhases {
QString rawValue(PomodoroPhase phase);
std::optional<PomodoroPhase> fromRaw(const QString &raw);
QList<PomodoroPhase> allCases();
QString label(PomodoroPhase phase);
bool isBreak(PomodoroPhase phase);
} // namespace PomodoroPhases

struct PomodoroSettings {
    struct Range {
        qint64 lower;
        qint64 upper;
    };
    static constexpr Range focusRange {1, 180};
    static constexpr Range shortBreakRange {1, 60};
    static constexpr Range longBreakRange {1, 120};
    static constexpr Range cyclesRange {2, 12};
    // Longest focus sound id, in characters.
    static constexpr qsizetype maxFocusSoundIDLength = 64;

    qint64 focusMinutes = 25;
    qint64 shortBreakMinutes = 5;
    qint64 longBreakMinutes = 15;
    qint64 cyclesBeforeLongBreak = 4;
    bool autoStartNext = false;
    bool notifyOnPhaseEnd = true;
    bool endSoundEnabled = true;
    bool showCounterInMenuBar = false;
    std::optional<QString> focusSoundID;
    double soundVolume = 0.5;
    bool soundDuringBreaks = false;

    // The one sanitizer: numbers into their ranges, a non-finite volume to its default, an empty or
    // over-long sound id to none.
    PomodoroSettings clamped() const;

    qint64 minutes(PomodoroPhase phase) const;
    double seconds(PomodoroPhase phase) const { return double(minutes(phase)) * 60; }

    // "focusSoundID" is written only when set. Decoding needs an object; every other key is read on
    // its own, and a missing or mistyped one takes its default. Nothing is clamped either way.
    QJsonObject toJson() const;
    static std::optional<PomodoroSettings> fromJson(const QJsonValue &value);

    friend bool operator==(const PomodoroSettings &, const PomodoroSettings &) = default;
};

} // namespace orvi
