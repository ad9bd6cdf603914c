/*
 * Pins CalcFormat::number, which prints a double with a decimal comma, no grouping, at most ten
 * significant digits and no trailing zeros, and switches to "e" notation from 10^15 upward and
 * below 1e-9. Also pins CalcFormat::compositeTime, which spells a whole number of seconds of at
 * least one minute as days, hours, minutes and seconds, or yields nothing.
 */
#include "core/Calculator/CalcFormat.hpp"

#include <QTest>

#include <cmath>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_CalcFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void number_data();
    void number();
    void compositeTime_data();
    void compositeTime();
};

void tst_CalcFormat::number_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 51.0 << u"51"_s;
    // Rounding to ten significant digits hides binary noise: 0.30000000000000004 becomes 0,3.
    QTest::newRow("binary noise") << 0.30000000000000004 << u"0,3"_s;
    QTest::newRow("one third") << 1.0 / 3 << u"0,3333333333"_s;
    QTest::newRow("two hundred thirds") << 200.0 / 3 << u"66,66666667"_s;
    QTest::newRow("no grouping") << 1234567.891 << u"1234567,891"_s;
    // Ten significant digits leave only one decimal for 123456789.123.
    QTest::newRow("ten significant digits") << 123456789.123 << u"123456789,1"_s;
    QTest::newRow("square root of two") << std::sqrt(2.0) << u"1,414213562"_s;
    // 1.0000000001 rounds to 1.000000000, and the trailing zeros are then dropped.
    QTest::newRow("rounds to whole") << 1.0000000001 << u"1"_s;
    QTest::newRow("small negative") << -0.000123 << u"-0,000123"_s;
    QTest::newRow("lower limit of plain form") << 1e-9 << u"0,000000001"_s;
    // Ten significant digits would run to the eighteenth decimal, but plain form keeps at most
    // fifteen, so 9.87654321e-9 is cut to 0,000000009876543.
    QTest::newRow("fifteen decimals at most") << 9.87654321e-9 << u"0,000000009876543"_s;
    // The input is below 10^15 and stays in plain form, even though rounding carries it up to
    // 1000000000000000. The form follows the unrounded value.
    QTest::newRow("just below 10^15") << 999999999999999.9 << u"1000000000000000"_s;
    QTest::newRow("10^15") << 1e15 << u"1e15"_s;
    // The mantissa is also limited to ten digits: 1,234567890 loses its trailing zero and becomes
    // 1,23456789.
    QTest::newRow("scientific mantissa") << 1.23456789012e16 << u"1,23456789e16"_s;
    QTest::newRow("scientific negative") << -2.5e20 << u"-2,5e20"_s;
    QTest::newRow("scientific tiny") << 1.5e-10 << u"1,5e-10"_s;
    QTest::newRow("three-digit exponent") << 1e-300 << u"1e-300"_s;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << u"1,797693135e308"_s;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << u"4,940656458e-324"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // Negative zero prints without a sign.
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("tiny negative") << -1e-16 << u"-1e-16"_s;
    // Non-finite inputs, both infinities and NaN, all print as "0".
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"0"_s;
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << u"0"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"0"_s;
}

void tst_CalcFormat::number()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(CalcFormat::number(x), text);
}

void tst_CalcFormat::compositeTime_data()
{
    QTest::addColumn<double>("seconds");
    // A null QString marks "no spelling", which isNull() tells apart from an empty text.
    QTest::addColumn<QString>("text"); // null: nothing
    // Below one minute there is no composite form.
    QTest::newRow("59") << 59.0 << QString();
    QTest::newRow("60") << 60.0 << u"1 min"_s;
    QTest::newRow("90") << 90.0 << u"1 min 30 s"_s;
    QTest::newRow("3600") << 3600.0 << u"1 h"_s;
    QTest::newRow("9000") << 9000.0 << u"2 h 30 min"_s;
    QTest::newRow("86400") << 86400.0 << u"1 d"_s;
    // 90061 = 86400 + 3600 + 60 + 1, so each unit appears once.
    QTest::newRow("90061") << 90061.0 << u"1 d 1 h 1 min 1 s"_s;
    // Zero components are left out rather than printed as "0 h 0 min".
    QTest::newRow("days and seconds only") << 86401.0 << u"1 d 1 s"_s;
    // A fraction of half a second is refused, but 60.0000005 is close enough to be treated as
    // exactly 60.
    QTest::newRow("60.5") << 60.5 << QString();
    QTest::newRow("60.0000005") << 60.0000005 << u"1 min"_s;
    // 999999999 = 11574 × 86400 + 6399, and 6399 s is 1 h 46 min 39 s. From 10^9 upward nothing is
    // spelled.
    QTest::newRow("just below 10^9") << 999999999.0 << u"11574 d 1 h 46 min 39 s"_s;
    QTest::newRow("10^9") << 1e9 << QString();
    QTest::newRow("negative") << -120.0 << QString();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString();
}

void tst_CalcFormat::compositeTime()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    const std::optional<QString> spelled = CalcFormat::compositeTime(seconds);
    // This checks presence separately, because value_or would otherwise turn a missing result into
    // an empty match.
    QCOMPARE(spelled.has_value(), !text.isNull());
    QCOMPARE(spelled.value_or(QString()), text);
}

QTEST_GUILESS_MAIN(tst_CalcFormat)
#include "tst_CalcFormat.moc"
