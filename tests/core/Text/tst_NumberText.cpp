/*
 * Checks that NumberText reads and writes numbers with a dot as the decimal separator while the
 * process runs under a comma locale. The first slot requires that locale to be Brazilian
 * Portuguese, so any leak of the comma would show in the other tests. QTest runs the private slots
 * in declaration order, so the locale check reports first. Each *_data slot fills rows that its
 * namesake reads back with QFETCH. Parsing rows pair a success flag with a value that is compared
 * only when parsing succeeds.
 */
#include "core/Text/NumberText.hpp"

#include <QLocale>
#include <QTest>
#include <clocale>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_NumberText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsUnderBrazilianLocale();
    void parseDouble_data();
    void parseDouble();
    void parseInteger_data();
    void parseInteger();
    void formatDouble_data();
    void formatDouble();
    void shortestRoundTrips_data();
    void shortestRoundTrips();
    void twoDigits();
    void counted_data();
    void counted();
};

// The suite only proves something when the process locale writes a decimal comma.
void tst_NumberText::runsUnderBrazilianLocale()
{
    // Passing nullptr only queries the current numeric locale and changes nothing. The locale name
    // doubles as the failure message, so a wrong setup shows which locale the run actually got.
    const char *lc = std::setlocale(LC_NUMERIC, nullptr);
    QVERIFY2(lc && QByteArray(lc).startsWith("pt_BR"), lc);
    // Qt's default locale must agree with the C locale; otherwise the formatting rows could pass
    // without a comma locale in play.
    QCOMPARE(QLocale().decimalPoint(), u","_s);
}

void tst_NumberText::parseDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("dot decimal") << u"1.5"_s << true << 1.5;
    QTest::newRow("spaces and sign") << u"  -12.25 "_s << true << -12.25;
    QTest::newRow("plus sign") << u"+3"_s << true << 3.0;
    QTest::newRow("exponent") << u"3e2"_s << true << 300.0;
    // A comma must fail, not parse as 1.5 or stop at 1, even though the process locale writes it.
    QTest::newRow("comma is not a decimal point") << u"1,5"_s << false << 0.0;
    QTest::newRow("trailing junk") << u"2x"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    // Non-finite results are refused, whether spelled out or reached by overflow: 1e400 exceeds
    // the double range of about 1.8e308.
    QTest::newRow("nan rejected") << u"nan"_s << false << 0.0;
    QTest::newRow("inf rejected") << u"inf"_s << false << 0.0;
    QTest::newRow("overflow rejected") << u"1e400"_s << false << 0.0;
    QTest::newRow("non-ascii digits") << u"١٢"_s << false << 0.0;
}

void tst_NumberText::parseDouble()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = NumberText::parseDouble(text);
    QCOMPARE(parsed.has_value(), ok);
    // Rejected rows never reach the value comparison, so their value column is not checked.
    if (ok)
        QCOMPARE(*parsed, value);
}

void tst_NumberText::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << u"42"_s << true << qint64(42);
    QTest::newRow("negative") << u" -7 "_s << true << qint64(-7);
    QTest::newRow("decimal rejected") << u"4.0"_s << false << qint64(0);
    // The dot is never taken as a grouping mark, so 1.000 is not read as 1000.
    QTest::newRow("thousands dot rejected") << u"1.000"_s << false << qint64(0);
    // Twenty nines exceed the qint64 maximum of about 9.22e18, so the parse must fail rather than
    // wrap.
    QTest::newRow("overflow rejected") << u"99999999999999999999"_s << false << qint64(0);
}

void tst_NumberText::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    const auto parsed = NumberText::parseInteger(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

void tst_NumberText::formatDouble_data()
{
    QTest::addColumn<double>("value");
    // digits caps the fractional digits, and trailing zeros are dropped: 2.0 with 3 digits prints
    // as 2.
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("dot");
    QTest::addColumn<QString>("comma");
    QTest::newRow("half") << 1.5 << 2 << u"1.5"_s << u"1,5"_s;
    QTest::newRow("whole") << 2.0 << 3 << u"2"_s << u"2"_s;
    // 0.125 is exactly representable in binary, so this row pins the tie: it must print as 0.12,
    // not 0.13.
    QTest::newRow("rounded") << 0.125 << 2 << u"0.12"_s << u"0,12"_s;
    // Neither negative zero nor a negative value that rounds to zero at this precision may carry a
    // minus sign.
    QTest::newRow("negative zero") << -0.0 << 2 << u"0"_s << u"0"_s;
    QTest::newRow("tiny negative rounds to zero") << -0.0001 << 2 << u"0"_s << u"0"_s;
    // Neither form inserts a grouping separator into the integer part.
    QTest::newRow("large") << 1234567.5 << 1 << u"1234567.5"_s << u"1234567,5"_s;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 2 << u"nan"_s << u"nan"_s;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 2 << u"-inf"_s << u"-inf"_s;
}

void tst_NumberText::formatDouble()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, dot);
    QFETCH(QString, comma);
    QCOMPARE(NumberText::formatDouble(value, digits), dot);
    QCOMPARE(NumberText::formatDecimalComma(value, digits), comma);
}

void tst_NumberText::shortestRoundTrips_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("0.1") << 0.1;
    QTest::newRow("third") << 1.0 / 3.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("tiny") << 5e-324;
    QTest::newRow("negative") << -2.5;
}

void tst_NumberText::shortestRoundTrips()
{
    QFETCH(double, value);
    // The shortest text must parse back to the identical double, even for the smallest subnormal
    // 5e-324 and for 1e300, and it stays dot-based under the comma locale.
    const QString text = NumberText::formatShortest(value);
    QVERIFY(!text.contains(u','));
    QCOMPARE(NumberText::parseDouble(text), value);
}

void tst_NumberText::twoDigits()
{
    QCOMPARE(NumberText::twoDigits(0), u"00"_s);
    QCOMPARE(NumberText::twoDigits(5), u"05"_s);
    QCOMPARE(NumberText::twoDigits(12), u"12"_s);
    // Shorter values are padded to two digits, but a longer value such as 2026 is never cut.
    QCOMPARE(NumberText::twoDigits(2026), u"2026"_s);
}

void tst_NumberText::counted_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << qint64(0) << u"0 mudanças vindas"_s;
    QTest::newRow("one") << qint64(1) << u"1 mudança vinda"_s;
    QTest::newRow("two") << qint64(2) << u"2 mudanças vindas"_s;
    // Only a count of 1 selects the singular form; 0 and 2 take the plural. The number is written
    // with no grouping, so 1500 stays 1500.
    QTest::newRow("thousands, no separator") << qint64(1500) << u"1500 mudanças vindas"_s;
}

void tst_NumberText::counted()
{
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::counted(count, u"mudança vinda", u"mudanças vindas"), expected);
}

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
