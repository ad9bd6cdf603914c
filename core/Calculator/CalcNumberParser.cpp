/*
 * Decides what a run of digits with dots and commas means and converts it with std::from_chars.
 * parse() first checks the shape, then chooses a reading from the separators present. A single
 * comma or single dot is a decimal mark, and several dots must form thousands groups. When both
 * kinds appear, the one placed last is the decimal mark and must occur once; the other kind is
 * removed.
 */
#include "core/Calculator/CalcNumberParser.hpp"
#include "core/Text/NumberText.hpp"

#include <QByteArray>
#include <QList>

#include <charconv>
#include <cmath>

namespace orvi {

namespace {
// Digits with at most one '.', which may stand first, to the nearest double.
std::optional<double> convert(const QByteArray &plain)
{
    double value = 0;
    const char *end = plain.constData() + plain.size();
    // The fixed format takes no exponent, and ptr must reach the end, so any leftover character
    // fails. A value outside the double range fails too.
    const auto [ptr, ec] = std::from_chars(plain.constData(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Dots between thousands: a first group of 1 to 3 digits, then groups of exactly 3.
bool isThousandsGrouping(const QByteArray &literal)
{
    // Example: "1.234.567" splits into 1, 234 and 567 and passes; "12.34.5" fails on its last
    // group, and "1234.567" fails on its first.
    const QList<QByteArray> groups = literal.split('.');
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return true;
}

QByteArray removed(QByteArray text, char c)
{
    text.replace(QByteArray(1, c), QByteArray());
    return text;
}

// Only digits and separators, every separator followed by a digit and none but '.' first.
bool isWellFormed(QStringView literal)
{
    // A leading dot is allowed because the lexer passes literals such as ".5".
    if (literal.isEmpty() || literal.front() == u',')
        return false;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        const QChar c = literal[i];
        if (c == u'.' || c == u',') {
            if (i + 1 >= literal.size() || !NumberText::isAsciiDigit(literal[i + 1]))
                return false;
        } else if (!NumberText::isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<double> CalcNumberParser::parse(QStringView literal)
{
    if (!isWellFormed(literal))
        return std::nullopt;
    const QByteArray text = literal.toLatin1();
    const qsizetype dots = text.count('.');
    const qsizetype commas = text.count(',');

    if (dots == 0 && commas == 0)
        return convert(text);
    if (dots == 0) {
        // "3,5" reads as 3.5, while "1,234,567" is refused rather than taken as English grouping.
        if (commas > 1)
            return std::nullopt;
        QByteArray plain = text;
        plain.replace(',', '.');
        return convert(plain);
    }
    if (commas == 0) {
        // A single dot is a decimal point, so "1.234" is 1.234, not 1234.
        if (dots == 1)
            return convert(text);
        if (!isThousandsGrouping(text))
            return std::nullopt;
        return convert(removed(text, '.'));
    }
    // Example: "1,234.5" and "1.234,5" both give 1234.5. In "1,2,3.5" the commas are removed
    // without any group check, giving 123.5.
    if (text.lastIndexOf('.') > text.lastIndexOf(',')) {
        if (dots != 1)
            return std::nullopt;
        return convert(removed(text, ','));
    }
    if (commas != 1)
        return std::nullopt;
    QByteArray plain = removed(text, '.');
    plain.replace(',', '.');
    return convert(plain);
}

} // namespace orvi
