#pragma once

// Why the music view has nothing to show, decided from the watched players.

#include "core/NowPlaying/AutomationState.hpp"

#include <QList>

namespace orvi {

struct MusicEmptyReason {
    enum class Kind { needsAutomation, automationDenied, noPlayerRunning, nothingPlaying };
    Kind kind = Kind::noPlayerRunning;
    QString bundleID {}; // the player concerned, for the two Automation cases

    friend bool operator==(const MusicEmptyReason &, const MusicEmptyReason &) = default;
};

namespace MusicEmptyState {
// Among the running players, in order: the first denied one, else the first never asked, else
// "nothing playing"; with none running, "no player running".
MusicEmptyReason reason(const QList<PlayerStatus> &players);
} // namespace MusicEmptyState

} // namespace orvi
