#pragma once

// Carries out a click on the cover: brings the player of the featured media to the front and
// records the attempt for the diagnostics report.

#include "core/NowPlaying/CoverOpenRecord.hpp"

#include <functional>
#include <optional>

namespace orvi {

class Clock;
class PlayerLauncher;
class Scripting;
class Workspace;

class MusicAppOpener {
public:
    // The ports must outlive the opener. Without scripting a tab click only brings Safari forward.
    MusicAppOpener(
        PlayerLauncher &launcher, Workspace &workspace, Clock &clock, Scripting *scripting = nullptr);

    // `done` runs once the attempt has finished; never for an action that opens nothing.
    void perform(const MusicOpenAction &action, std::function<void()> done);
    // The player's media service raises it when it can; else its desktop entry starts it; else a
    // running instance is activated.
    void activate(const QString &bundleID, CoverOpenMethod method, std::function<void()> done);
    // Selects the tab when scripting Safari is already allowed (never asking), then brings Safari
    // forward whatever the script did.
    void focusSafariTab(qint64 windowID, qint64 tabIndex, std::function<void()> done);

    const std::optional<CoverOpenRecord> &lastRecord() const { return m_lastRecord; }

private:
    bool orviIsActive() const;
    void finish(const CoverOpenResult &result, const std::function<void()> &done);

    PlayerLauncher &m_launcher;
    Workspace &m_workspace;
    Clock &m_clock;
    Scripting *m_scripting;
    std::optional<CoverOpenRecord> m_lastRecord;
};

} // namespace orvi
