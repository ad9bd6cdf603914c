#pragma once

// Whether the accessibility permission really works for this process, judged from the trust flag
// and one live call, with the texts and restart offer the user interface shows.

#include <QString>
#include <optional>

namespace orvi {

// The outcome of one live accessibility call.
struct AXProbeResult {
    enum class Kind { other, success, apiDisabled, noTarget };
    // The error code the call was refused with.
    static constexpr int apiDisabledCode = -25211;

    Kind kind = Kind::noTarget;
    int code = 0; // the error code of `other`

    static AXProbeResult other(int code) { return {Kind::other, code}; }
    static AXProbeResult success() { return {Kind::success, 0}; }
    static AXProbeResult apiDisabled() { return {Kind::apiDisabled, 0}; }
    static AXProbeResult noTarget() { return {Kind::noTarget, 0}; }

    friend bool operator==(const AXProbeResult &, const AXProbeResult &) = default;
};

enum class AccessibilityVerdict { working, workingUnverified, notGranted, staleGrant };

namespace AccessibilityVerdicts {
bool isUsable(AccessibilityVerdict verdict);
QString label(AccessibilityVerdict verdict);
} // namespace AccessibilityVerdicts

namespace AccessibilityDiagnosis {
// The command that clears the program's accessibility entry, for the user to copy.
QString tccutilCommand();

// A successful call wins over the flag; a refused call with the flag set is a stale grant; any other
// failure is judged by the flag alone.
AccessibilityVerdict evaluate(bool trusted, const AXProbeResult &probe);
std::optional<QString> guidance(AccessibilityVerdict verdict, bool attempted);
bool offersRestart(AccessibilityVerdict verdict, bool attempted);
} // namespace AccessibilityDiagnosis

} // namespace orvi
