#pragma once

// The code-signing tool, run read-only on the running program.

#include "core/Slack/CodesignDetails.hpp"

namespace orvi {

class CodeSigning {
public:
    virtual ~CodeSigning() = default;
    // Blocks while the tool runs: callers stay off the main thread.
    virtual CodesignRun describe(const QString &bundlePath) = 0;
};

} // namespace orvi
