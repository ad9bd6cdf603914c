/*
 * Drives the calculator only through its text entry point and checks the whole outcome: empty,
 * failure sentence, or value with its text, optional detail line, number and unit symbol. Rows
 * cover joined time notation, percentages, conversion keywords, signs and powers, constants,
 * structural errors, function calls, the nesting limit, number notations and overflow. Failure
 * sentences quote the offending token with a 1-based character position, so "2h30s" fails at 5. A
 * separate slot checks that each listed example evaluates to the text shown beside it.
 */
#include "core/Calculator/CalculatorEngine.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Sentences reused by many rows; their exact wording is part of what is tested.
const QString percentMisuse = u"Use porcentagem assim: 15% de 340, 340 + 15% ou 15%."_s;
const QString missingParen = u"Faltou fechar um parêntese."_s;
const QString unexpectedEnd = u"A conta terminou antes da hora: falta um número ou parêntese."_s;
const QString tooComplex = u"Conta complicada demais: reduza os parênteses aninhados."_s;
// Expected text for 5 km in miles, shared by the four spellings of the conversion keyword.
const QString milhas5km = u"3,106855961 milhas"_s;

// The detail defaults to a null string, meaning no detail line is expected; an empty but non-null
// string would demand an empty detail.
void addValue(const char *name, const QString &input, const QString &text, const QString &detail = {})
{
    QTest::newRow(name) << input << int(CalcOutcome::Kind::value) << text << detail;
}

// Failure rows leave detail null, since evaluate ignores it for failures.
void addFailure(const char *name, const QString &input, const QString &sentence)
{
    QTest::newRow(name) << input << int(CalcOutcome::Kind::failure) << sentence << QString();
}

// Concatenates piece the given number of times; zero or a negative count gives an empty string.
QString repeated(const QString &piece, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}
} // namespace

class tst_CalculatorEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evaluate_data();
    void evaluate();
    void examples();
    void resultCarriesValueAndUnit_data();
    void resultCarriesValueAndUnit();
};

// The kind column is stored as an int and cast back to the enum in evaluate.
void tst_CalculatorEngine::evaluate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");

    // Null input, blanks and line breaks all give the empty outcome, not a failure.
    QTest::newRow("nothing") << QString() << int(CalcOutcome::Kind::empty) << QString() << QString();
    QTest::newRow("blanks") << u"   "_s << int(CalcOutcome::Kind::empty) << QString() << QString();
    QTest::newRow("line breaks") << u"\n\t \r\n"_s << int(CalcOutcome::Kind::empty) << QString() << QString();

    // Times written together.
    addValue("2h30 em min", u"2h30 em min"_s, u"150 min"_s, u"= 2 h 30 min"_s);
    addValue("2h30", u"2h30"_s, u"2,5 h"_s, u"= 2 h 30 min"_s);
    addValue("2h30min", u"2h30min"_s, u"2,5 h"_s, u"= 2 h 30 min"_s);
    addValue("5min30s", u"5min30s"_s, u"5,5 min"_s, u"= 5 min 30 s"_s);
    addValue("5min30", u"5min30"_s, u"5,5 min"_s, u"= 5 min 30 s"_s);
    // Minutes after an hour are not capped at 59: 2h90 is 2 + 90/60 = 3,5 h.
    addValue("2h90 is not limited to 59", u"2h90"_s, u"3,5 h"_s, u"= 3 h 30 min"_s);
    addValue("90 min", u"90 min"_s, u"90 min"_s, u"= 1 h 30 min"_s);
    addValue("2 h has no detail", u"2 h"_s, u"2 h"_s);
    addValue("30 s has no detail", u"30 s"_s, u"30 s"_s);
    addValue("negative time has no detail", u"-90 min"_s, u"-90 min"_s);
    addValue("fractional seconds have no detail", u"90,5 s"_s, u"90,5 s"_s);
    // After an hour only minutes can join, so the seconds suffix at position 5 is rejected.
    addFailure("2h30s: after an hour only min joins", u"2h30s"_s, u"Não entendi “s” (posição 5)."_s);
    addFailure("2h 30: a space stops the joining", u"2h 30"_s, u"Não entendi “30” (posição 4)."_s);
    addFailure("one level only", u"1h30min15s"_s, u"Não entendi “15” (posição 8)."_s);

    // Percentages.
    addValue("10% de 50", u"10% de 50"_s, u"5"_s);
    addValue("DE in capitals", u"10% DE 50"_s, u"5"_s);
    addValue("50 + 10%", u"50 + 10%"_s, u"55"_s);
    addValue("15%", u"15%"_s, u"15%"_s, u"= 0,15"_s);
    addValue("0,15 em %", u"0,15 em %"_s, u"15%"_s, u"= 0,15"_s);
    addValue("(15%) de 340", u"(15%) de 340"_s, u"51"_s);
    addValue("-15% stays a percentage", u"-15%"_s, u"-15%"_s, u"= -0,15"_s);
    addValue("percentage of a measure", u"10% de 5 km"_s, u"0,5 km"_s);
    addFailure("10 de 5", u"10 de 5"_s, percentMisuse);
    addFailure("5 km%", u"5 km%"_s, percentMisuse);
    addFailure("(15%)%", u"(15%)%"_s, percentMisuse);
    addFailure("2h30%", u"2h30%"_s, percentMisuse);
    addFailure("unit alone then %", u"km%"_s, percentMisuse);
    // A second percent sign is reported at its own position, 4, rather than as percentage misuse.
    addFailure("15%%", u"15%%"_s, u"Não entendi “%” (posição 4)."_s);
    addFailure("percentage of a temperature", u"50% de 10 C"_s,
        u"Temperatura não entra em contas: só converta (ex.: 72 F em C)."_s);

    // Conversions.
    addValue("chained", u"5 km em m em cm"_s, u"500000 cm"_s);
    addValue("inside parentheses, then a sum", u"(1 km em m) + 5 m"_s, u"1005 m"_s);
    addValue("applies to the whole sum", u"1 km + 500 m em m"_s, u"1500 m"_s);
    // A conversion ends the expression: the plus at position 11 is rejected, while the same sum
    // placed before the keyword converts as a whole.
    addFailure("operator after a conversion", u"1 km em m + 5"_s, u"Não entendi “+” (posição 11)."_s);
    addValue("para", u"5 km para milhas"_s, milhas5km);
    addValue("PARA in capitals", u"5 km PARA milhas"_s, milhas5km);
    addValue("ascii arrow", u"5 km -> milhas"_s, milhas5km);
    addValue("arrow", u"5 km → milhas"_s, milhas5km);
    addFailure("plain number to a unit", u"5 em km"_s,
        u"Só dá para converter valores com unidade (ex.: 5 km em milhas)."_s);
    addFailure("percentage to a unit", u"5% em km"_s,
        u"Só dá para converter valores com unidade (ex.: 5 km em milhas)."_s);
    addFailure("conversion without a target", u"5 km em"_s, unexpectedEnd);
    addFailure("constant as target", u"5 km em pi"_s, u"Não conheço “pi”."_s);
    addFailure("operator as target", u"5 km em +"_s, u"Não entendi “+” (posição 9)."_s);
    addValue("compound target", u"36 km/h em m/s"_s, u"10 m/s"_s);
    // 5 km per second is 5 × 3600 = 18000 km per hour.
    addValue("km/s is km, then per second", u"5 km/s"_s, u"18000 km/h"_s);

    // Signs and powers.
    addValue("-2^2", u"-2^2"_s, u"-4"_s);
    addValue("2^3^2", u"2^3^2"_s, u"512"_s);
    addValue("2^-1", u"2^-1"_s, u"0,5"_s);
    addValue("--5", u"--5"_s, u"5"_s);
    addValue("+-+5", u"+-+5"_s, u"-5"_s);
    addValue("minus sign and times sign", u"7 − 2 × 3 ÷ 2"_s, u"4"_s);
    addValue("en dash", u"7 – 2"_s, u"5"_s);
    addValue("precedence", u"2 + 3 * 4"_s, u"14"_s);
    addValue("parentheses", u"3 * (4 + 5)"_s, u"27"_s);
    addValue("left to right division", u"100 / 10 / 5"_s, u"2"_s);

    // Constants and units alone.
    addValue("pi", u"pi"_s, u"3,141592654"_s);
    addValue("π", u"π"_s, u"3,141592654"_s);
    addValue("PI", u"PI"_s, u"3,141592654"_s);
    addValue("e", u"e"_s, u"2,718281828"_s);
    addValue("2 * pi", u"2 * pi"_s, u"6,283185307"_s);
    addValue("km alone", u"km"_s, u"1 km"_s);
    addValue("h em min", u"h em min"_s, u"60 min"_s, u"= 1 h"_s);
    addFailure("2pi", u"2pi"_s, u"Não entendi “pi” (posição 2)."_s);
    addFailure("2 e", u"2 e"_s, u"Não entendi “e” (posição 3)."_s);
    addFailure("function without parentheses", u"sqrt 16"_s, u"Não conheço “sqrt”."_s);
    addFailure("unknown function", u"max(1; 2)"_s, u"Não conheço “max”."_s);
    addFailure("unknown word after a number", u"5 foo"_s, u"Não conheço “foo”."_s);
    addFailure("keyword first", u"em 5"_s, u"Não entendi “em” (posição 1)."_s);

    // Structure.
    addFailure("unclosed", u"(2 + 3"_s, missingParen);
    addFailure("left over", u"2 + 3)"_s, missingParen);
    addFailure("ends after an operator", u"2 +"_s, unexpectedEnd);
    addFailure("two operators", u"2 * * 3"_s, u"Não entendi “*” (posição 5)."_s);
    addFailure("two numbers", u"2 + 3 4"_s, u"Não entendi “4” (posição 7)."_s);
    addFailure("empty parentheses", u"()"_s, u"Não entendi “)” (posição 2)."_s);
    addFailure("semicolon outside a call", u"1; 2"_s, u"Não entendi “;” (posição 2)."_s);

    // Calls.
    addValue("pow with semicolon", u"pow(2; 10)"_s, u"1024"_s);
    addValue("pow with comma and space", u"pow(2, 10)"_s, u"1024"_s);
    addValue("round of a conversion", u"round(5 km em milhas; 2)"_s, u"3,11 milhas"_s);
    addValue("nested functions", u"sqrt(pow(3; 2) + pow(4; 2))"_s, u"5"_s);
    addValue("nested rounding", u"round(sqrt(2); 3) * 1000"_s, u"1414"_s);
    addValue("nested floor", u"abs(floor(-2,5))"_s, u"3"_s);
    addValue("Portuguese names in capitals", u"RAIZ(16) + teto(piso(2,5) + 0,5)"_s, u"7"_s);
    addFailure("call not closed", u"sqrt(4"_s, missingParen);
    addFailure("call argument followed by junk", u"pow(2 3)"_s, u"Não entendi “3” (posição 7)."_s);
    addFailure("no arguments", u"sqrt()"_s,
        u"sqrt espera 1 argumento. Separe com ponto e vírgula (;) ou vírgula seguida de espaço."_s);

    // Nesting limit: conversions and unary signs together.
    addValue("23 pairs of parentheses", repeated(u"("_s, 23) + u"7"_s + repeated(u")"_s, 23), u"7"_s);
    addFailure("24 pairs of parentheses", repeated(u"("_s, 24) + u"7"_s + repeated(u")"_s, 24), tooComplex);
    addValue("46 minus signs", repeated(u"-"_s, 46) + u"7"_s, u"7"_s);
    addFailure("47 minus signs", repeated(u"-"_s, 47) + u"7"_s, tooComplex);
    // Function calls also add nesting: 24 nested abs calls hit the same limit as 24 parentheses.
    addFailure(
        "nesting in calls counts", repeated(u"abs("_s, 24) + u"7"_s + repeated(u")"_s, 24), tooComplex);

    // Number notations and result formats.
    addValue("Brazilian thousands and decimals", u"1.234.567,89 + 0,11"_s, u"1234568"_s);
    addValue("English thousands and decimals", u"1,234.5 * 2"_s, u"2469"_s);
    addValue("a lone dot is decimal", u"1.234"_s, u"1,234"_s);
    addValue("a lone comma is decimal", u"1,234"_s, u"1,234"_s);
    addValue("leading dot", u".5 + 1"_s, u"1,5"_s);
    addValue("binary noise hidden", u"0,1 + 0,2"_s, u"0,3"_s);
    addValue("repeating", u"1/3"_s, u"0,3333333333"_s);
    addValue("huge", u"10^20"_s, u"1e20"_s);
    addValue("huge negative", u"-2,5 * 10^20"_s, u"-2,5e20"_s);
    addValue("tiny", u"1 / 10^12"_s, u"1e-12"_s);
    addValue("zero", u"0"_s, u"0"_s);
    addValue("negative zero", u"0 * -1"_s, u"0"_s);
    addValue("negative zero measure", u"-0 km"_s, u"0 km"_s);
    addValue("negative zero percentage", u"-0%"_s, u"0%"_s, u"= 0"_s);
    // A 300-digit literal still parses and shows in exponent form.
    addValue("the longest literal", repeated(u"9"_s, 300), u"1e300"_s);
    // 2^1024 exceeds the largest double, as do 10^400 and 1/0 below; all share the
    // invalid-or-too-large sentence.
    addFailure("infinity", u"2^1024"_s, u"O resultado não é um número válido ou ficou grande demais."_s);
    addFailure("infinity from a product", u"10^200 * 10^200"_s,
        u"O resultado não é um número válido ou ficou grande demais."_s);
    addFailure("infinity from zero to a negative power", u"0^-1"_s,
        u"O resultado não é um número válido ou ficou grande demais."_s);
    // A cube root of a negative number is reported with the negative square root sentence.
    addFailure("not a number", u"(-8)^(1/3)"_s, u"Raiz quadrada de número negativo não existe."_s);
    // Finite in metres, infinite in millimetres: never shown as "0 mm".
    addFailure("infinite only in the shown unit", u"(10^306) m em mm"_s,
        u"O resultado não é um número válido ou ficou grande demais."_s);
    // As a percentage the shown figure is 100 times the value, so 10^307 becomes 10^309 and
    // overflows.
    addFailure("infinite only as a figure with %", u"10^307 em %"_s,
        u"O resultado não é um número válido ou ficou grande demais."_s);

    // Input around the expression.
    addValue("surrounding whitespace", u"  \n 2 + 2 \t"_s, u"4"_s);
    addValue("line break inside", u"2 +\n2"_s, u"4"_s);
}

// Checks only what each kind defines; an empty outcome is compared whole against the empty
// outcome.
void tst_CalculatorEngine::evaluate()
{
    QFETCH(QString, input);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, detail);

    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    switch (CalcOutcome::Kind(kind)) {
    case CalcOutcome::Kind::empty:
        QCOMPARE(outcome, CalcOutcome::empty());
        break;
    case CalcOutcome::Kind::failure:
        QCOMPARE(outcome.failure, text);
        QCOMPARE(outcome.kind, CalcOutcome::Kind::failure);
        break;
    case CalcOutcome::Kind::value:
        // A value must carry no failure sentence alongside its text.
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(outcome.kind, CalcOutcome::Kind::value);
        QCOMPARE(outcome.result.text, text);
        QCOMPARE(outcome.result.detail.value_or(QString()), detail);
        // Checks presence separately, since comparing the text alone cannot tell a missing detail
        // from an empty one.
        QCOMPARE(outcome.result.detail.has_value(), !detail.isNull());
        break;
    }
}

// The advertised examples must match this list in count and order, and each must evaluate to the
// text beside it; 2h30 + 45min is 2,5 + 0,75 = 3,25 h.
void tst_CalculatorEngine::examples()
{
    const QList<std::pair<QString, QString>> expected {
        {u"2h30 + 45min"_s, u"3,25 h"_s},
        {u"15% de 340"_s, u"51"_s},
        {u"5km em milhas"_s, u"3,106855961 milhas"_s},
        {u"72 F em C"_s, u"22,22222222 °C"_s},
        {u"1,5 GB em MB"_s, u"1500 MB"_s},
        {u"3 * (4 + 5)"_s, u"27"_s},
        {u"sqrt(144) + pi"_s, u"15,14159265"_s},
    };
    QCOMPARE(CalculatorEngine::examples().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(CalculatorEngine::examples()[i], expected[i].first);
        QCOMPARE(CalculatorEngine::evaluate(expected[i].first).result.text, expected[i].second);
    }
    // The joined time sum also yields the hours-and-minutes detail line.
    QCOMPARE(CalculatorEngine::evaluate(u"2h30 + 45min"_s).result.detail, u"= 3 h 15 min"_s);
}

// The numeric value is the shown one, not the stored one: 2h30 gives 2.5 in h, a percentage gives
// its fraction, and plain numbers carry no unit symbol.
void tst_CalculatorEngine::resultCarriesValueAndUnit_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unitSymbol");
    QTest::newRow("plain") << u"6 * 7"_s << 42.0 << QString();
    QTest::newRow("percentage holds the fraction") << u"15%"_s << 0.15 << u"%"_s;
    QTest::newRow("measure holds the shown value") << u"2h30"_s << 2.5 << u"h"_s;
    QTest::newRow("temperature holds the shown value") << u"0 K em C"_s << -273.15 << u"°C"_s;
}

void tst_CalculatorEngine::resultCarriesValueAndUnit()
{
    QFETCH(QString, input);
    QFETCH(double, value);
    QFETCH(QString, unitSymbol);
    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    QVERIFY(outcome.isValue());
    QCOMPARE(outcome.result.value, value);
    QCOMPARE(outcome.result.unitSymbol.value_or(QString()), unitSymbol);
    // A null expected symbol means the result must have no unit symbol at all, not an empty one.
    QCOMPARE(outcome.result.unitSymbol.has_value(), !unitSymbol.isNull());
}

QTEST_GUILESS_MAIN(tst_CalculatorEngine)
#include "tst_CalculatorEngine.moc"
