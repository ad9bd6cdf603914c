/*
 * Keeps the lyrics offset within ±10000 ms, snaps it to 500 ms steps, shifts playback time by it,
 * labels it in Portuguese format and stores it in the user defaults, clamping at every entry
 * point.
 */
#include "core/Lyrics/LyricsSyncOffset.hpp"

#include "core/Settings/UserDefaults.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::LyricsSyncOffset {

qint64 clamp(qint64 value)
{
    return std::clamp<qint64>(value, minMilliseconds, maxMilliseconds);
}

int snapped(qint64 value)
{
    // Clamped first so that the magnitude never overflows; the limits are multiples of the step.
    const qint64 bounded = std::clamp<qint64>(value, 2 * minMilliseconds, 2 * maxMilliseconds);
    // For example, 1249 snaps to 1000, 1250 to 1500 and −1250 to −1500.
    const qint64 magnitude = bounded < 0 ? -bounded : bounded;
    qint64 base = magnitude - magnitude % stepMilliseconds;
    if (magnitude % stepMilliseconds >= stepMilliseconds / 2)
        base += stepMilliseconds;
    return int(clamp(bounded < 0 ? -base : base));
}

int adjusted(qint64 value, qint64 delta)
{
    // Each operand is bounded to ±2^40 so that the sum cannot overflow qint64 before the final
    // clamp.
    const qint64 sum = std::clamp<qint64>(value, -(qint64(1) << 40), qint64(1) << 40)
        + std::clamp<qint64>(delta, -(qint64(1) << 40), qint64(1) << 40);
    return int(clamp(sum));
}

double appliedTime(double elapsed, qint64 offsetMilliseconds)
{
    // A positive offset moves time forward: an offset of 1500 at 10.0 s elapsed gives 11.5 s.
    return elapsed + double(clamp(offsetMilliseconds)) / 1000.0;
}

QString label(qint64 value)
{
    const qint64 clamped = clamp(value);
    const qint64 magnitude = clamped < 0 ? -clamped : clamped;
    // Rounds to the nearest tenth, halves up: 1550 gives 16 tenths, "+1,6 s", and 1549 gives "+1,5
    // s".
    const qint64 tenths = (magnitude + 50) / 100;
    // A negative value takes U+2212 rather than a hyphen, and zero has no sign.
    const QString sign = clamped > 0 ? u"+"_s : clamped < 0 ? u"\u2212"_s : QString();
    return sign + QString::number(tenths / 10) + u',' + QString::number(tenths % 10) + u" s"_s;
}

QString explanation(qint64 value)
{
    if (value > 0)
        return u"A letra aparece mais cedo."_s;
    if (value < 0)
        return u"A letra aparece mais tarde."_s;
    return u"Sem ajuste."_s;
}

int load(const UserDefaults &defaults)
{
    const QVariant stored = defaults.value(defaultsKey);
    // An absent value gives the default of 0; a stored value out of range comes back clamped.
    if (!stored.isValid())
        return defaultMilliseconds;
    return int(clamp(DefaultsValue::toInteger(stored)));
}

void save(qint64 value, UserDefaults &defaults)
{
    defaults.setInteger(defaultsKey, clamp(value));
}

} // namespace orvi::LyricsSyncOffset
