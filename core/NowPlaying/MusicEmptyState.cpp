/*
 * Picks the empty-state reason in one pass over the players, ignoring those not running.
 */
#include "core/NowPlaying/MusicEmptyState.hpp"

namespace orvi::MusicEmptyState {

MusicEmptyReason reason(const QList<PlayerStatus> &players)
{
    using Kind = MusicEmptyReason::Kind;
    const PlayerStatus *firstNotAsked = nullptr;
    bool anyRunning = false;
    for (const PlayerStatus &player : players) {
        if (!player.isRunning)
            continue;
        anyRunning = true;
        // A denied player returns at once, so it wins over a not-asked player met earlier in the
        // list.
        if (player.automation.kind == AutomationState::Kind::denied)
            return {Kind::automationDenied, player.bundleID};
        if (!firstNotAsked && player.automation.kind == AutomationState::Kind::notAsked)
            firstNotAsked = &player;
    }
    if (firstNotAsked)
        return {Kind::needsAutomation, firstNotAsked->bundleID};
    // An empty list, or one with no running player, gives noPlayerRunning with an empty bundle id.
    return {anyRunning ? Kind::nothingPlaying : Kind::noPlayerRunning, {}};
}

} // namespace orvi::MusicEmptyState
