#pragma once

// The cover chain in words: its attempts as diagnostic lines, the closing reason of a chain that
// found nothing, and the cover lines of the diagnostic summary.

#include "core/Artwork/ArtworkAttempt.hpp"
#include "core/Artwork/ArtworkStatus.hpp"

#include <QList>
#include <QStringList>

namespace orvi {

namespace ArtworkChainText {
QStringList lines(const QList<ArtworkAttempt> &attempts, std::optional<ArtworkSource> usedSource,
    const std::optional<QString> &finalReason);
QString finalReason(const QList<ArtworkAttempt> &attempts);
} // namespace ArtworkChainText

namespace ArtworkDiagnostics {
// Four lines (switch, source, the URL's scheme and host alone, status), then the chain's lines
// when the switch is on and the chain left anything to say; joined by line feeds.
QString describe(bool enabled, const std::optional<QString> &source, const std::optional<QString> &url,
    const ArtworkStatus &status, const QList<ArtworkAttempt> &attempts,
    std::optional<ArtworkSource> usedSource, const std::optional<QString> &finalReason);
} // namespace ArtworkDiagnostics

} // namespace orvi
