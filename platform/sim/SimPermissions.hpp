/*
 * Each answer comes from a public field the test fills in, and opening a privacy pane only records
 * its anchor.
 */
#pragma once

// Permissions whose every answer the test sets.

#include "platform/Permissions.hpp"

#include <QHash>
#include <QStringList>

namespace orvi {

class SimPermissions final : public Permissions {
public:
    bool isAccessibilityTrusted() const override { return trusted; }
    AXProbeResult accessibilityProbe() const override { return probe; }
    qint32 automationStatus(const QString &bundleIdentifier) const override
    {
        // A bundle with no planted status gets the fixed fallback -1744.
        return automation.value(bundleIdentifier, -1744);
    }
    void openPrivacyPane(const QString &anchor) override { openedPanes.append(anchor); }

    bool trusted = false;
    AXProbeResult probe = AXProbeResult::noTarget();
    QHash<QString, qint32> automation;
    QStringList openedPanes;
};

} // namespace orvi
