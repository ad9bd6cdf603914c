#pragma once

// Retention purge support: the guard that refuses to purge while the clock cannot be trusted,
// the purge's outcome, and the one-line retention diagnostic.

#include "core/Clipboard/ClipboardItem.hpp"
#include "core/Clipboard/ClipboardRetention.hpp"

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>

namespace orvi {

struct ClipboardPurgeOutcome {
    QList<ClipboardItem> removed; // in their former list order
    std::optional<QString> skippedReason;

    friend bool operator==(const ClipboardPurgeOutcome &, const ClipboardPurgeOutcome &) = default;
};

namespace ClipboardPurgeClock {

inline constexpr qint64 earliestSaneSeconds = 1'735'689'600; // 2025-01-01 00:00:00 UTC
inline constexpr qint64 latestSaneSeconds = 4'102'444'800; // 2100-01-01 00:00:00 UTC
inline constexpr qint64 futureTolerance = 86'400;

QDateTime earliestSaneDate();
QDateTime latestSaneDate();

// Why a purge at `now` must wait, or none. `newestItemDate` is the latest last-copied date of the
// entries that could expire.
std::optional<QString> skipReason(const QDateTime &now, const std::optional<QDateTime> &newestItemDate);

} // namespace ClipboardPurgeClock

namespace ClipboardRetentionDiagnostics {

struct LastRemoval {
    QDateTime date;
    qint64 count = 0;
};

// "retenção=7 dias (padrão, nunca escolhido), purgados=0 nesta sessão" and the optional parts;
// the last removal's date is written in `zone` (the user's local time zone).
QString line(const ClipboardRetentionChoice &choice, qint64 purgedThisSession,
    const std::optional<LastRemoval> &lastRemoval, const std::optional<QString> &skippedReason,
    const QTimeZone &zone);

} // namespace ClipboardRetentionDiagnostics

} // namespace orvi
