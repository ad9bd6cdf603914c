#pragma once

// The interface every tab of the panel adopts. The views a module makes (its tab and its compact
// views for the closed notch) belong to the app layer, which adds them in its own subclass; this core
// half is what the registry, the shell rules and the diagnostics need.

#include "core/Modules/CompactState.hpp"
#include "core/Modules/ModuleDescriptor.hpp"

#include <QString>
#include <optional>

namespace orvi {

class OrviModule {
public:
    virtual ~OrviModule() = default;

    virtual const ModuleDescriptor &descriptor() const = 0;

    // Start (true) or stop (false) the module's background work; the registry calls it on
    // registration and whenever the module's enabled flag changes.
    virtual void setActive(bool active) { Q_UNUSED(active); }

    // One line for the diagnostics report.
    virtual QString diagnosticSummary() const { return QStringLiteral("sem detalhes"); }

    // What the module would show in a closed notch; none when it shows nothing there.
    virtual std::optional<CompactState> compactState() const { return std::nullopt; }
};

} // namespace orvi
