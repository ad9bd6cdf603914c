/*
 * Reads and writes numbers in a locale-independent ASCII form through from_chars and to_chars, so
 * the decimal separator is always '.'. formatDecimalComma then swaps that separator for ','.
 * Non-finite values are written as "nan", "inf" or "-inf".
 */
#include "core/Text/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace orvi::NumberText {

namespace {
QByteArray trimmedLatin1(QStringView text)
{
    const QStringView t = text.trimmed();
    // Any character outside ASCII makes the result empty, and both parsers read an empty result as
    // no number.
    for (const QChar c : t)
        if (c.unicode() > 0x7f)
            return {};
    return t.toLatin1();
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
}
} // namespace

std::optional<double> parseDouble(QStringView text)
{
    const QByteArray bytes = trimmedLatin1(text);
    if (bytes.isEmpty())
        return std::nullopt;
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    // from_chars does not accept a leading '+', so it is stepped over here.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // Text that overflows, or text such as "inf" or "nan", gives an error or a non-finite value,
    // and both read as no number.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseInteger(QStringView text)
{
    const QByteArray bytes = trimmedLatin1(text);
    if (bytes.isEmpty())
        return std::nullopt;
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    if (*begin == '+')
        ++begin;
    qint64 value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    // A value outside qint64's range fails with an error, and "12.5" stops at the dot, so it is
    // rejected as well.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

QString formatDouble(double value, int maxFractionDigits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Fixed notation for the largest double needs 309 digits before the point. When the requested
    // fraction digits do not fit as well, to_chars reports an error and the shortest form is used
    // instead.
    std::array<char, 400> buffer {};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
        std::chars_format::fixed, std::max(0, maxFractionDigits));
    if (ec != std::errc())
        return formatShortest(value);
    QString out = QString::fromLatin1(buffer.data(), ptr - buffer.data());
    // Zeros are trimmed only after a point, so "100" keeps them: 2.5 with 2 digits prints "2.50"
    // and becomes "2.5", while 3.0 becomes "3".
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    // -0.001 with 2 digits prints "-0.00", which is trimmed to "-0" and then shown as "0".
    if (out == QLatin1String("-0"))
        out = QStringLiteral("0");
    return out;
}

QString formatDecimalComma(double value, int maxFractionDigits)
{
    QString out = formatDouble(value, maxFractionDigits);
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

QString formatShortest(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    std::array<char, 64> buffer {};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), ptr - buffer.data());
}

QString twoDigits(int value)
{
    // 7 becomes "07"; values with two or more characters, such as "123" or "-5", are left as they
    // are.
    return QString::number(value).rightJustified(2, u'0');
}

QString counted(qint64 count, QStringView one, QStringView many)
{
    // Only a count of exactly 1 takes the singular form; 0 and negative counts take the plural.
    return QString::number(count) + u' ' + (count == 1 ? one : many).toString();
}

} // namespace orvi::NumberText
