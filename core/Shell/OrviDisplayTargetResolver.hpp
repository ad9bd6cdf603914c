#pragma once

// Turns the display-target preference and the current screens into the screens to use,
// falling back to all of them, with a notice, when the preference cannot be met.

#include "core/Shell/DisplayPreference.hpp"
#include "core/Shell/OrviDisplayDescriptor.hpp"
#include "core/Shell/OrviDisplayNotice.hpp"

#include <QList>

namespace orvi {

struct OrviDisplayDecision {
    QList<qsizetype> activeIndices; // into the given descriptors, ascending
    OrviDisplayNotice notice;
    bool honored = true; // false when it fell back to all screens
    friend bool operator==(const OrviDisplayDecision &, const OrviDisplayDecision &) = default;
};

namespace OrviDisplayTargetResolver {

OrviDisplayDecision resolve(
    const QList<OrviDisplayDescriptor> &displays, const OrviDisplayPreference &preference);
QString diagnosticLine(const QList<OrviDisplayDescriptor> &displays, const OrviDisplayPreference &preference);
QString modeLabel(OrviDisplayMode mode);

} // namespace OrviDisplayTargetResolver

} // namespace orvi
