#pragma once

// Whether each pill is on screen: hidden by the user, hidden on screens whose front application is
// full screen, and the monitors that report full screen and the overview mode. Main thread only.

#include "app/Shell/FullScreenMonitor.hpp"
#include "app/Shell/MissionControlMonitor.hpp"
#include "core/Shell/ShellPreferences.hpp"

#include <QSet>
#include <optional>

namespace orvi {

class ShellPlacement;

class ShellVisibility {
public:
    struct Services {
        WindowList &windowList;
        Workspace &workspace;
        Screens &screens;
        MainQueue &mainQueue;
        Clock &clock;
        DesktopOverview *overview = nullptr;
    };

    explicit ShellVisibility(const Services &services);

    bool isUserHidden() const { return m_userHidden; }
    void setUserHidden(bool hidden) { m_userHidden = hidden; }
    const QSet<QString> &fullScreenKeys() const { return m_fullScreenKeys; }
    // Re-reads the full-screen screens; true when they changed.
    bool refreshFullScreen(const ShellPreferences &prefs, const ShellPlacement &placement);
    void setFullScreenMonitoring(bool on);
    // Screens no longer chosen leave the full-screen set.
    void keepFullScreenKeys(const QSet<QString> &keys) { m_fullScreenKeys.intersect(keys); }
    // Orders each pill in or out; `forcedKey` is an open panel that shows whatever else holds.
    // Returns whether any pill shows.
    bool order(const ShellPlacement &placement, const ShellPreferences &prefs,
        const std::optional<QString> &forcedKey);

    FullScreenMonitor &fullScreen() { return m_fullScreen; }
    const FullScreenMonitor &fullScreen() const { return m_fullScreen; }
    MissionControlMonitor &missionControl() { return m_missionControl; }
    const MissionControlMonitor &missionControl() const { return m_missionControl; }

private:
    FullScreenMonitor m_fullScreen;
    MissionControlMonitor m_missionControl;
    bool m_userHidden = false;
    QSet<QString> m_fullScreenKeys;
};

} // namespace orvi
