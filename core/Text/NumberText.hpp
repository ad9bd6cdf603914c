#pragma once

// Numbers read and written without the process locale: the user's pt_BR locale would turn
// "1.5" into "1,5" (and back), so nothing here may depend on it.

#include <QString>
#include <QStringView>
#include <optional>

namespace orvi::NumberText {

// 0 to 9 only: QChar::isDigit also takes other scripts' digits.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A finite decimal number written with a dot ("-12.5", "3e2"); surrounding spaces allowed.
std::optional<double> parseDouble(QStringView text);

// A whole number in base 10; surrounding spaces allowed; nothing on overflow.
std::optional<qint64> parseInteger(QStringView text);

// A number written with a dot and at most `maxFractionDigits` digits after it, trailing zeros
// dropped ("1.5", "2", "-0.25"). Non-finite values are written "nan", "inf" and "-inf".
QString formatDouble(double value, int maxFractionDigits);

// A number written with a decimal comma, as a Brazilian reader expects ("1,5"); same rules as
// formatDouble otherwise. Thousands are not grouped.
QString formatDecimalComma(double value, int maxFractionDigits);

// The shortest text that reads back as exactly the same double ("0.1", "1e+300").
QString formatShortest(double value);

// A number of at least two digits, zero first: "05", "12", as dates and times are written.
QString twoDigits(int value);

// A count and the words it counts, singular for one only, as Portuguese says it: "1 item",
// "0 itens", "2 itens". The words may carry what agrees with them ("mudança vinda").
QString counted(qint64 count, QStringView one, QStringView many);

} // namespace orvi::NumberText
