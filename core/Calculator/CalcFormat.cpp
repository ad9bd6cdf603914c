/*
 * Turns doubles into the calculator's display text and whole second counts into a days, hours,
 * minutes and seconds string. number() uses scientific form outside [1e-9, 1e15) and fixed form
 * elsewhere, sizing the decimals for about ten significant digits. Both forms are written by
 * std::to_chars, so no locale applies; trailing zeros are then trimmed and the point becomes a
 * comma. compositeTime() splits a rounded second count into its nonzero pieces.
 */
#include "core/Calculator/CalcFormat.hpp"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr double scientificAbove = 1e15;
constexpr double scientificBelow = 1e-9;
// Digits after the first significant one, so 9 gives ten significant digits in both forms;
// maxDecimals caps the fixed form for small magnitudes.
constexpr int significantDecimals = 9;
constexpr int maxDecimals = 15;

// Trims only after a decimal point, so "1500" keeps its zeros while "2.50" becomes "2.5" and
// "3.000" becomes "3".
void dropTrailingZeros(QString &text)
{
    if (!text.contains(u'.'))
        return;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
}

// "1.234567890e+16" -> "1,23456789e16", "1.500000000e-10" -> "1,5e-10".
QString scientific(const QString &s)
{
    // Anything that does not split into exactly a mantissa and an exponent is returned unchanged.
    const QStringList pieces = s.split(u'e', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return s;
    QString mantissa = pieces[0];
    dropTrailingZeros(mantissa);
    mantissa.replace(u'.', u',');
    QString exponent = pieces[1];
    if (exponent.startsWith(u'+'))
        exponent.remove(0, 1);
    const bool negative = exponent.startsWith(u'-');
    if (negative)
        exponent.remove(0, 1);
    // Leading zeros go but one digit stays, so "-05" becomes "5" with the sign put back in front.
    while (exponent.size() >= 2 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return mantissa + u'e' + (negative ? u"-"_s : QString()) + exponent;
}

QString written(double x, std::chars_format format, int precision)
{
    std::array<char, 64> buffer {};
    // An empty string comes back when to_chars fails; number() shows an empty fixed result as "0".
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, format, precision);
    if (ec != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), ptr - buffer.data());
}
} // namespace

QString CalcFormat::number(double x)
{
    if (x == 0 || !std::isfinite(x))
        return u"0"_s;
    const double magnitude = std::fabs(x);
    if (magnitude >= scientificAbove || magnitude < scientificBelow)
        return scientific(written(x, std::chars_format::scientific, significantDecimals));

    // Example: for 1/3 the exponent is -1, so decimals = 9 + 1 = 10 and the text is
    // "0.3333333333". For 51 the exponent is 1, giving 8 decimals that trim to "51". Exponents
    // above 9 clamp to 0 decimals.
    const int exponent = int(std::floor(std::log10(magnitude)));
    const int decimals = std::clamp(significantDecimals - exponent, 0, maxDecimals);
    QString text = written(x, std::chars_format::fixed, decimals);
    dropTrailingZeros(text);
    if (text == u"-0" || text.isEmpty())
        text = u"0"_s;
    text.replace(u'.', u',');
    return text;
}

std::optional<QString> CalcFormat::compositeTime(double seconds)
{
    // Accepts only 60 up to but not including 1e9 seconds; a value within 1e-6 of a whole number
    // counts as that whole number.
    if (!std::isfinite(seconds) || seconds < 60 || seconds >= 1e9)
        return std::nullopt;
    const double whole = std::round(seconds);
    if (std::fabs(whole - seconds) > 0.000001)
        return std::nullopt;

    const qint64 n = qint64(whole);
    // Example: 90061 s gives 1 d, 1 h, 1 min and 1 s. 3600 s gives just "1 h" because zero pieces
    // are left out.
    const std::array<std::pair<qint64, QString>, 4> pieces {{
        {n / 86400, u" d"_s},
        {n % 86400 / 3600, u" h"_s},
        {n % 3600 / 60, u" min"_s},
        {n % 60, u" s"_s},
    }};
    QStringList parts;
    for (const auto &[count, suffix] : pieces)
        if (count > 0)
            parts.append(QString::number(count) + suffix);
    return parts.join(u' ');
}

} // namespace orvi
