#pragma once

// What is known of one watched player: whether it runs, whether Orvi may script it, and its last
// notification and query.

#include "core/NowPlaying/AutomationState.hpp"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace orvi {

struct PlayerProbe {
    QString bundleID {};
    bool isRunning = false;
    AutomationState automation {};
    std::optional<QDateTime> lastNotificationAt {};
    QStringList lastNotificationKeys {}; // sorted
    std::optional<ScriptResult> lastScript {};
    std::optional<QDateTime> lastScriptAt {};

    friend bool operator==(const PlayerProbe &, const PlayerProbe &) = default;
};

} // namespace orvi
