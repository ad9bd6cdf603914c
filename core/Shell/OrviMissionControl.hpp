#pragma once

// The constants of the heuristic that infers Mission Control (or the window manager's overview)
// from the on-screen window list.

#include <QStringView>

namespace orvi {

namespace OrviMissionControl {

inline constexpr bool enabled = true;
inline constexpr double pollInterval = 0.25;
inline constexpr double pollTolerance = 0.08;
// How often a desktop that announces no change to its overview (KWin) is asked again.
inline constexpr double desktopPollInterval = 1.0;
inline constexpr int confirmReads = 2;
inline constexpr double fadeDuration = 0.12;
inline constexpr int dockLayer = 18;
inline constexpr int windowManagerLayer = 19;
inline constexpr double minCoverage = 0.95;
inline constexpr int looseDockWindowCount = 2;
inline constexpr QStringView dockBundleID = u"com.apple.dock";
inline constexpr QStringView dockOwnerName = u"Dock";
inline constexpr QStringView windowManagerBundleID = u"com.apple.WindowManager";
inline constexpr QStringView windowManagerOwnerName = u"WindowManager";
inline constexpr int diagnosticWindowLimit = 8;
inline constexpr int snapshotCapacity = 4;

inline bool shouldHide(bool enabled, bool active)
{
    return enabled && active;
}

inline bool allowsExpand(bool enabled, bool active)
{
    return !shouldHide(enabled, active);
}

} // namespace OrviMissionControl

} // namespace orvi
