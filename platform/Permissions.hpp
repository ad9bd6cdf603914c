#pragma once

// The system's privacy permissions: the accessibility trust flag and a live accessibility call,
// the automation status toward another program, and the settings pane where the user grants them.

#include "core/System/AccessibilityDiagnosis.hpp"

#include <QString>

namespace orvi {

class Permissions {
public:
    virtual ~Permissions() = default;
    virtual bool isAccessibilityTrusted() const = 0;
    // May block briefly: callers run it off the main thread.
    virtual AXProbeResult accessibilityProbe() const = 0;
    // The automation status code toward the program with this identifier, never asking the user.
    virtual qint32 automationStatus(const QString &bundleIdentifier) const = 0;
    // Shows the privacy pane with this anchor, where the system has one; otherwise nothing.
    virtual void openPrivacyPane(const QString &anchor) = 0;
};

} // namespace orvi
