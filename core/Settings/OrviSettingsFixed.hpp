#pragma once

// Settings this version keeps fixed instead of offering them: two always-on switches and the pinned
// fields of the meeting, keep-awake and pomodoro records.

#include "core/Agenda/MeetingBarSettings.hpp"
#include "core/Caffeine/CaffeineSettings.hpp"
#include "core/Pomodoro/PomodoroSettings.hpp"

namespace orvi::OrviSettingsFixed {

inline constexpr bool systemNowPlayingAlwaysOn = true;
inline constexpr bool artworkDownloadAlwaysOn = true;

// Lookahead 4 hours, titles of 18 characters; the rest as given.
MeetingBarSettings meetings(MeetingBarSettings settings);
// Display and system kept awake, no time left in the tray; the duration as given.
CaffeineSettings caffeine(CaffeineSettings settings);
// Four cycles before a long break; no automatic start, tray counter or sound during breaks.
PomodoroSettings pomodoro(PomodoroSettings settings);

} // namespace orvi::OrviSettingsFixed
