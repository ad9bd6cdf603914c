/*
 * Overwrites the pinned fields of a settings record received by value and returns that copy, so
 * every field not set here keeps what the caller passed in.
 */
#include "core/Settings/OrviSettingsFixed.hpp"

namespace orvi::OrviSettingsFixed {

MeetingBarSettings meetings(MeetingBarSettings settings)
{
    settings.lookaheadHours = 4;
    settings.titleMaxChars = 18;
    return settings;
}

CaffeineSettings caffeine(CaffeineSettings settings)
{
    settings.mode = CaffeineMode::displayAndSystem;
    settings.showRemainingInMenuBar = false;
    return settings;
}

PomodoroSettings pomodoro(PomodoroSettings settings)
{
    settings.cyclesBeforeLongBreak = 4;
    settings.autoStartNext = false;
    settings.showCounterInMenuBar = false;
    settings.soundDuringBreaks = false;
    return settings;
}

} // namespace orvi::OrviSettingsFixed
