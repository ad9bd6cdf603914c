/*
 * Decides whether a retention purge may run now and formats the one-line retention diagnostic.
 */
#include "core/Clipboard/ClipboardPurge.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QDateTime ClipboardPurgeClock::earliestSaneDate()
{
    return QDateTime::fromSecsSinceEpoch(earliestSaneSeconds, Qt::UTC);
}

QDateTime ClipboardPurgeClock::latestSaneDate()
{
    return QDateTime::fromSecsSinceEpoch(latestSaneSeconds, Qt::UTC);
}

// Checks run in this order: clock before the earliest sane date, clock after the latest, and then
// an entry dated more than futureTolerance past now. Without a newest date, only the clock bounds
// apply.
std::optional<QString> ClipboardPurgeClock::skipReason(
    const QDateTime &now, const std::optional<QDateTime> &newestItemDate)
{
    if (now < earliestSaneDate())
        return u"relógio do computador antes de 2025; purga adiada"_s;
    if (now > latestSaneDate())
        return u"relógio do computador depois de 2100; purga adiada"_s;
    if (!newestItemDate)
        return std::nullopt;
    // With a tolerance of 86,400 seconds, an entry up to one day ahead of now still lets the purge
    // run.
    if (*newestItemDate > now.addSecs(futureTolerance))
        return u"há itens com data no futuro (relógio atrasado?); purga adiada"_s;
    return std::nullopt;
}

// Appends the last removal, shown in zone, and the skip reason, each after "; ", only when
// present.
QString ClipboardRetentionDiagnostics::line(const ClipboardRetentionChoice &choice, qint64 purgedThisSession,
    const std::optional<LastRemoval> &lastRemoval, const std::optional<QString> &skippedReason,
    const QTimeZone &zone)
{
    QString text = u"retenção="_s + QString::number(choice.days) + u" dias ("_s + choice.sourceText()
        + u"), purgados="_s + QString::number(purgedThisSession) + u" nesta sessão"_s;
    if (lastRemoval) {
        text += u"; última remoção "_s + lastRemoval->date.toTimeZone(zone).toString(u"yyyy-MM-dd HH:mm"_s)
            + u" (horário local): "_s + QString::number(lastRemoval->count) + u" itens"_s;
    }
    if (skippedReason)
        text += u"; "_s + *skippedReason;
    return text;
}

} // namespace orvi
