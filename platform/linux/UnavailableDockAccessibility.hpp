#pragma once

// A Linux desktop has no Dock whose icons carry application badges through an accessibility tree:
// no Dock process is ever found, so a reading ends as "Dock not found" the way the diagnosis
// already reports it, and nothing is opened.

#include "platform/DockAccessibility.hpp"

namespace orvi {

class UnavailableDockAccessibility final : public DockAccessibility {
public:
    std::optional<qint64> dockProcess() const override { return std::nullopt; }
    AXElement applicationElement(qint64) override { return 0; }
    void setMessagingTimeout(AXElement, double) override { }
    std::expected<AXValue, int> attribute(AXElement, const QString &) override
    {
        return std::unexpected(cannotComplete);
    }
    std::optional<QString> bundleIdentifier(const QUrl &) const override { return std::nullopt; }
    QList<DesktopApplication> runningApplications() const override { return {}; }
    bool openApplication(const QString &) override { return false; }
    void openSettingsPage(const QUrl &) override { }

private:
    static constexpr int cannotComplete = -25204;
};

} // namespace orvi
