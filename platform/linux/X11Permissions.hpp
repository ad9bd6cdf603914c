#pragma once

// X11 asks no grant for accessibility or for talking to other programs, and has no privacy pane:
// everything is trusted and works, and there is nothing to open.

#include "platform/Permissions.hpp"

namespace orvi {

class X11Permissions final : public Permissions {
public:
    bool isAccessibilityTrusted() const override { return true; }
    AXProbeResult accessibilityProbe() const override { return AXProbeResult::success(); }
    qint32 automationStatus(const QString &) const override { return 0; }
    void openPrivacyPane(const QString &) override { }
};

} // namespace orvi
