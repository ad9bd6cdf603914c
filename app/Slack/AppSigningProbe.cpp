/*
 * Runs the code-signing tool on the bundle once, caches the parsed outcome, and lets
 * AppIdentity::context put it into the Slack report.
 */
#include "app/Slack/AppSigningProbe.hpp"

#include "platform/CodeSigning.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

AppSigningProbe::AppSigningProbe(CodeSigning &tool, QString bundlePath)
    : m_tool(tool)
    , m_bundlePath(std::move(bundlePath))
{
}

SigningOutcome AppSigningProbe::load()
{
    {
        std::lock_guard guard(m_lock);
        if (m_cached)
            return *m_cached;
    }
    // The tool runs without the lock, so two first callers may both run it; the later result
    // overwrites the cache.
    const SigningOutcome outcome = CodesignOutputParser::outcome(m_tool.describe(m_bundlePath));
    std::lock_guard guard(m_lock);
    m_cached = outcome;
    return outcome;
}

SlackAXReportContext AppIdentity::context(AppSigningProbe &probe) const
{
    const SigningOutcome signing = probe.load();
    // "?" stands in the report for a missing bundle id.
    return {bundlePath, bundleID.isEmpty() ? u"?"_s : bundleID,
        AppLocationClassifier::classify(bundlePath, home), signing.details, signing.error};
}

} // namespace orvi
