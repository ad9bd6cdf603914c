#pragma once

// The single way a script reaches a player: runs it through the scripting port and turns the raw
// reply into a plain outcome whose error message says whether it failed.

#include "platform/Scripting.hpp"

namespace orvi::AppleScriptRunner {

struct Outcome {
    std::optional<QString> output {}; // success: the text result, empty when it has none
    std::optional<int> errorCode {}; // failure reported by the system: its number, 0 when none
    std::optional<QString> errorMessage {}; // present exactly when the run failed

    bool failed() const { return errorMessage.has_value(); }
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

Outcome outcome(const ScriptReply &reply);
// `done` gets the outcome on the main thread.
void run(Scripting &scripting, const QString &source, std::function<void(Outcome)> done);

} // namespace orvi::AppleScriptRunner
