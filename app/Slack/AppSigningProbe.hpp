#pragma once

// The running program's signature, read once per process through the code-signing tool and kept,
// failures included. Safe from any thread; the tool runs outside the lock.

#include "core/Slack/CodesignDetails.hpp"
#include "core/Slack/SlackAXReportContext.hpp"

#include <mutex>

namespace orvi {

class CodeSigning;

class AppSigningProbe {
public:
    AppSigningProbe(CodeSigning &tool, QString bundlePath);

    SigningOutcome load();

private:
    CodeSigning &m_tool;
    const QString m_bundlePath;
    std::mutex m_lock;
    std::optional<SigningOutcome> m_cached;
};

// Where the running program lies and how it is signed, for the Slack diagnosis.
struct AppIdentity {
    QString bundlePath;
    QString bundleID; // empty when it has none
    QString home;

    SlackAXReportContext context(AppSigningProbe &probe) const;
};

} // namespace orvi
