/*
 * Turns a parsed CursorUsage into the Portuguese lines of the usage card and the small status
 * texts around it. lines() walks the usage's optional fields in a fixed order, using number,
 * percent and dollars for values and resetLine for the cycle's end. resetLine and dayMonth both
 * move dates into the given calendar zone before taking the day. Every text depends only on its
 * arguments, with the current time passed in rather than read.
 */
#include "core/Cursor/CursorUsageFormatter.hpp"

#include "core/Text/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Whole values at or past this magnitude go through fixed() with one decimal, so 1e9 reads
// "1000000000.0".
constexpr double wholeNumberLimit = 1e9;
// percent() clamps to this before rounding, so 1500 reads "999%".
constexpr double percentCap = 999;

// As C's "%.Nf" writes it: a point, no grouping, ties as the binary value falls (0.25 gives 0.2).
QString fixed(double value, int decimals)
{
    // Large enough for the 309 integer digits of the largest finite double plus sign, point and
    // the one or two decimals used here.
    std::array<char, 400> buffer {};
    const auto [end, error] = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    // A failed conversion gives an empty text rather than a partial one.
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

using NumberText::twoDigits;
} // namespace

QString CursorUsageFormatter::number(double value)
{
    // NaN and infinities fail isfinite and go to fixed(); 42.0 gives "42" and 42.5 gives "42.5".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < wholeNumberLimit)
        return QString::number(qint64(value));
    return fixed(value, 1);
}

QString CursorUsageFormatter::percent(double value)
{
    // Written as !(value > 0) so that NaN, zero and negatives all read "0%".
    if (!(value > 0))
        return u"0%"_s;
    // std::round breaks ties away from zero, so 12.5 gives "13%".
    return QString::number(qint64(std::round(std::min(value, percentCap)))) + u'%';
}

QString CursorUsageFormatter::dollars(double cents)
{
    // Cents become dollars with two decimals, so 1234 gives "US$ 12.34".
    return u"US$ "_s + fixed(cents / 100, 2);
}

QString CursorUsageFormatter::dayMonth(const QDateTime &date, const QTimeZone &calendar)
{
    // The date is converted before taking its day, so a UTC midnight shows as the previous day in
    // a zone west of UTC.
    const QDate day = date.toTimeZone(calendar).date();
    return twoDigits(day.day()) + u'/' + twoDigits(day.month());
}

QStringList CursorUsageFormatter::lines(
    const CursorUsage &usage, const QDateTime &now, const QTimeZone &calendar)
{
    QStringList out;
    // Each field is looked at on its own; an absent optional adds no line, so a usage with nothing
    // set gives an empty list.
    if (usage.membership)
        out.append(u"Plano: "_s + *usage.membership);
    // Compared with true so that an absent flag and false both add nothing.
    if (usage.isUnlimited == true)
        out.append(u"Sem limite de uso informado"_s);
    // Used and limit together give "Usado: 5 de 10 (50%)"; failing that the percent alone is
    // shown, and failing that the used count alone.
    if (usage.planUsed && usage.planLimit) {
        QString line = u"Usado: "_s + number(*usage.planUsed) + u" de "_s + number(*usage.planLimit);
        if (usage.planPercent)
            line += u" ("_s + percent(*usage.planPercent) + u')';
        out.append(line);
    } else if (usage.planPercent) {
        out.append(u"Usado: "_s + percent(*usage.planPercent) + u" do plano"_s);
    } else if (usage.planUsed) {
        out.append(u"Usado: "_s + number(*usage.planUsed));
    }
    if (usage.autoPercent)
        out.append(u"Auto: "_s + percent(*usage.autoPercent));
    if (usage.apiPercent)
        out.append(u"API: "_s + percent(*usage.apiPercent));
    // The limit is shown only beside a used amount; a limit alone adds no line.
    if (usage.onDemandUsedCents) {
        QString line = u"On-demand: "_s + dollars(*usage.onDemandUsedCents);
        if (usage.onDemandLimitCents)
            line += u" de "_s + dollars(*usage.onDemandLimitCents);
        out.append(line);
    }
    if (const std::optional<QString> reset = resetLine(usage.cycleEnd, now, calendar))
        out.append(*reset);
    return out;
}

std::optional<QString> CursorUsageFormatter::resetLine(
    const std::optional<QDateTime> &end, const QDateTime &now, const QTimeZone &calendar)
{
    if (!end)
        return std::nullopt;
    // Both moments are reduced to dates in the calendar zone first, so 23:59 today and 00:01
    // tomorrow are one day apart.
    const qint64 days = now.toTimeZone(calendar).date().daysTo(end->toTimeZone(calendar).date());
    const QString date = dayMonth(*end, calendar);
    // A past end warns that the figures may be stale instead of counting down.
    if (days < 0)
        return u"O ciclo terminou em "_s + date + u"; os números podem estar velhos"_s;
    if (days == 0)
        return u"O ciclo renova hoje ("_s + date + u')';
    if (days == 1)
        return u"O ciclo renova amanhã ("_s + date + u')';
    return u"O ciclo renova em "_s + QString::number(days) + u" dias ("_s + date + u')';
}

QString CursorUsageFormatter::lastRead(const std::optional<QDateTime> &readAt, const QDateTime &now)
{
    if (!readAt)
        return u"nunca lido"_s;
    // Whole seconds, truncated toward zero; a readAt in the future gives a negative count and
    // falls into the first branch.
    const qint64 seconds = readAt->msecsTo(now) / 1000;
    if (seconds <= 59)
        return u"lido agora há pouco"_s;
    // Each unit uses integer division, so 119 seconds reads "1 min" and 7199 seconds reads "1 h".
    if (seconds < 3600)
        return u"lido há "_s + QString::number(seconds / 60) + u" min"_s;
    if (seconds < 86'400)
        return u"lido há "_s + QString::number(seconds / 3600) + u" h"_s;
    return u"lido há "_s + QString::number(seconds / 86'400) + u" dia(s)"_s;
}

QString CursorUsageFormatter::unreadableTitle(const CursorReadFailure &failure)
{
    return u"Não consegui ler: "_s + failure.reason() + u'.';
}

} // namespace orvi
