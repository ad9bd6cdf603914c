#pragma once

// Where the running program lies and how it is signed, as the Slack diagnosis reports it.

#include "core/Slack/AppLocation.hpp"
#include "core/Slack/CodesignDetails.hpp"

namespace orvi {

struct SlackAXReportContext {
    QString bundlePath;
    QString bundleID; // "?" when the program has none
    AppLocation location = AppLocation::other;
    std::optional<CodesignDetails> signing;
    std::optional<QString> signingError;

    friend bool operator==(const SlackAXReportContext &, const SlackAXReportContext &) = default;
};

} // namespace orvi
