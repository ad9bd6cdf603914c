/*
 * Snaps a stored retention in days onto the allowed periods and reports where the period in force
 * came from.
 */
#include "core/Clipboard/ClipboardRetention.hpp"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace orvi {

QString ClipboardRetentionChoice::sourceText() const
{
    return isDefault ? u"padrão, nunca escolhido"_s : u"escolhido por você"_s;
}

QList<qint64> ClipboardRetention::allowedDays()
{
    return {7, 14, 30, 60, 90};
}

// Example: 20 is 13 from 7, 6 from 14 and 10 from 30, so it gives 14. For 22, 14 and 30 are both 8
// away, and the strict < keeps the earlier, smaller one.
qint64 ClipboardRetention::clamp(qint64 days)
{
    const QList<qint64> allowed = allowedDays();
    // Outside the range the nearest period is an end; inside it distances cannot overflow.
    if (days <= allowed.first())
        return allowed.first();
    if (days >= allowed.last())
        return allowed.last();
    qint64 best = allowed.first();
    for (const qint64 period : allowed)
        if (std::abs(period - days) < std::abs(best - days))
            best = period;
    return best;
}

QString ClipboardRetention::label(qint64 days)
{
    return QString::number(days) + u" dias"_s;
}

// A saved value, even one outside the list, counts as chosen and is clamped, e.g. 45 gives 30.
ClipboardRetentionChoice ClipboardRetention::resolve(std::optional<qint64> saved)
{
    if (!saved)
        return {defaultDays, true};
    return {clamp(*saved), false};
}

} // namespace orvi
