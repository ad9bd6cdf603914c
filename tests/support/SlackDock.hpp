#pragma once

// An in-memory Dock for the Slack tests: one list holding Finder (2) and Slack (3).

#include "platform/sim/SimDockAccessibility.hpp"

#include <QString>
#include <optional>

namespace orvi::test {

inline const QString slackID = QStringLiteral("com.tinyspeck.slackmacgap");

// Slack's badge is `badge` (none: no badge).
inline void buildSlackDock(SimDockAccessibility &dock, const std::optional<QString> &badge)
{
    dock.dockPid = 412;
    dock.set(1, QStringLiteral("AXChildren"), AXValue::makeElements({10}));
    dock.set(10, QStringLiteral("AXRole"), AXValue::makeText(QStringLiteral("AXList")));
    dock.set(10, QStringLiteral("AXChildren"), AXValue::makeElements({2, 3}));
    dock.item(2, QStringLiteral("Finder"), QStringLiteral("com.apple.finder"), std::nullopt);
    dock.item(3, QStringLiteral("Slack"), slackID, badge);
}

} // namespace orvi::test
