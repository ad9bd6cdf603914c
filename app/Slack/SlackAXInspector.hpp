#pragma once

// The walk over the Dock's accessibility tree to its icons, Slack's among them, gathering the facts
// the diagnosis reports. Blocks while the Dock answers: run it off the main thread.

#include "core/Slack/SlackAXFacts.hpp"

namespace orvi {

class DockAccessibility;

namespace SlackAXInspector {

inline constexpr double messagingTimeoutSeconds = 1.5;
inline constexpr int maxDepth = 3;

struct Result {
    SlackAXFacts facts;
    QList<DockItemInfo> items; // in the order found
};

// `trusted` and `trustedWithOptions` are the two answers of the trust check.
Result inspect(DockAccessibility &dock, bool trusted, bool trustedWithOptions, bool slackRunning);

} // namespace SlackAXInspector

} // namespace orvi
