/*
 * Tests the calculator's value arithmetic directly through the operations and function table, and
 * end to end through the engine's text evaluation. Every expected string uses a decimal comma and
 * Portuguese wording, exactly as the engine prints it. The table-driven cases check only the final
 * text or failure sentence. The other slots build values by hand, with measures held in stored
 * units (100 km as 100000, 2 h as 7200), and check unit, dimension, percentage flag and error kind
 * on the results.
 */
#include "core/Calculator/CalcCatalog.hpp"
#include "core/Calculator/CalcFunctions.hpp"
#include "core/Calculator/CalcOps.hpp"
#include "core/Calculator/CalculatorEngine.hpp"

#include <QTest>

#include <cmath>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Looks up a catalog unit by key and dereferences the lookup unchecked, so callers must pass only
// keys the catalog knows.
CalcUnit unit(const char16_t *key)
{
    return *CalcCatalog::unit(QString::fromUtf16(key));
}
} // namespace

// Each slot is an independent test; expressions is fed by expressions_data, and the rest build
// their values inline.
class tst_CalcOps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expressions_data();
    void expressions();
    void percentageRules();
    void resultKinds();
    void negation();
    void functionNamesAndArity();
};

// Builds one row per expression from a compact "input|expected" string, so the expected column
// holds either a result's text or a failure sentence.
void tst_CalcOps::expressions_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    // Messages shared by several rows, so a wording change is made once here.
    const QString incompatible = u"Não dá para combinar número puro com comprimento."_s;
    const QString temperature = u"Temperatura não entra em contas: só converta (ex.: 72 F em C)."_s;
    const QString needsInteger = u"round pede um número inteiro nas casas decimais."_s;
    const QString power = u"Potência e raiz só funcionam com números sem unidade."_s;
    const QString divisionByZero = u"Divisão por zero."_s;
    // Rows are written with the first bar separating input from expectation; an input must not
    // contain a bar, though the expectation could.
    const QStringList rows {
        // percentages on the right of + and - apply to the left operand
        u"340 + 15%|391"_s,
        u"340 - 15%|289"_s,
        u"100 km - 10%|90 km"_s,
        u"10% + 5%|15%"_s,
        u"10% - 15%|-5%"_s,
        u"15% + 5|5,15"_s,
        u"15% * 2|0,3"_s,
        u"2 * 15%|0,3"_s,
        u"15% * 10 km|1,5 km"_s,
        u"100 / 50%|200"_s,
        u"50% / 2|0,25"_s,
        u"2h + 50%|3 h"_s,
        u"15% + 5 km|"_s + incompatible,
        // sums keep the left unit
        u"1 km + 500 m|1,5 km"_s,
        u"500 m + 1 km|1500 m"_s,
        u"1 h - 30 min|0,5 h"_s,
        u"3 + 5 km|"_s + incompatible,
        // speed and time
        u"60 km/h * 2 h|120 km"_s,
        u"2 h * 60 km/h|120 km"_s,
        u"10 mph * 30 min|5 milhas"_s,
        u"10 m/s * 1 min|600 m"_s,
        u"10 nós * 1 h|18520 m"_s,
        u"100 km / 2 h|50 km/h"_s,
        u"100 km / 50 km/h|2 h"_s,
        u"100 m / 5 m/s|20 s"_s,
        u"1852 m / 1 nós|1 h"_s,
        u"10 km / 2 km|5"_s,
        u"3 * 2 km|6 km"_s,
        u"6 km / 3|2 km"_s,
        u"5 / 2 km|Essa divisão de medidas não é suportada (só medida ÷ número, medida ÷ mesma medida, "
        u"comprimento ÷ tempo)."_s,
        u"2 h / 10 km|Essa divisão de medidas não é suportada (só medida ÷ número, medida ÷ mesma medida, "
        u"comprimento ÷ tempo)."_s,
        u"2 km * 3 kg|Multiplicar duas medidas não é suportado (exceto velocidade × tempo)."_s,
        u"1 / 0|"_s + divisionByZero,
        u"5 km / 0 m|"_s + divisionByZero,
        u"5 / 0%|"_s + divisionByZero,
        // temperatures only convert
        u"10 C + 5 C|"_s + temperature,
        u"2 * 10 C|"_s + temperature,
        u"10 C / 2|"_s + temperature,
        u"(10 C) ^ 2|"_s + power,
        // powers
        u"2 ^ 0,5|1,414213562"_s,
        u"50% ^ 2|0,25"_s,
        u"(-2) ^ 0,5|Raiz quadrada de número negativo não existe."_s,
        u"2 km ^ 2|"_s + power,
        u"2 ^ (1 km)|"_s + power,
        // functions
        u"abs(-5 C)|5 °C"_s,
        u"abs(-3 km)|3 km"_s,
        u"abs(-15%)|15%"_s,
        u"abs(-7)|7"_s,
        u"floor(2,7 h)|2 h"_s,
        u"floor(-2,5)|-3"_s,
        u"ceil(2,1)|3"_s,
        u"teto(2,1 km)|3 km"_s,
        u"piso(2,9)|2"_s,
        u"floor(15,7%)|15%"_s,
        u"ceil(15,2%)|16%"_s,
        u"round(2,5)|3"_s,
        u"round(-2,5)|-3"_s,
        u"round(1,23456; 2)|1,23"_s,
        u"round(12,5%)|13%"_s,
        u"round(1,2345%; 2)|1,23%"_s,
        u"round(72 F em C; 1)|22,2 °C"_s,
        u"round(10^300; 12)|1e300"_s,
        u"round(10^308)|1e308"_s,
        u"round(-10^308; 2)|-1e308"_s,
        u"round(2; 13)|"_s + needsInteger,
        u"round(2; 1,5)|"_s + needsInteger,
        u"round(2; -1)|"_s + needsInteger,
        u"round(2; 1 km)|"_s + needsInteger,
        u"round(2; 100%)|"_s + needsInteger,
        u"round(2; 0)|2"_s,
        u"round(1,5; 12)|1,5"_s,
        u"round(1; 2; 3)|round espera 2 argumentos. Separe com ponto e vírgula (;) ou vírgula seguida de "
        u"espaço."_s,
        u"round()|round espera 2 argumentos. Separe com ponto e vírgula (;) ou vírgula seguida de espaço."_s,
        u"abs(1; 2)|abs espera 1 argumento. Separe com ponto e vírgula (;) ou vírgula seguida de espaço."_s,
        u"pow(2)|pow espera 2 argumentos. Separe com ponto e vírgula (;) ou vírgula seguida de espaço."_s,
        u"sqrt(25%)|"_s + power,
        u"sqrt(4 km)|"_s + power,
        u"sqrt(-4)|Raiz quadrada de número negativo não existe."_s,
        u"sqrt(-0)|0"_s,
        u"raiz(2)|1,414213562"_s,
        u"pow(2; 0,5)|1,414213562"_s,
        // binary rounding must not show through floor, ceil and round
        u"floor(29%)|29%"_s,
        u"ceil(7%)|7%"_s,
        u"floor(32 F)|32 °F"_s,
        u"floor(0,29 m em cm)|29 cm"_s,
        u"ceil(0,1 * 3 * 10)|3"_s,
        u"floor(0,7 + 0,1) * 10|0"_s,
        u"floor((0,7 + 0,1) * 10)|8"_s,
        u"round(1,005; 2)|1,01"_s,
        u"round(2,675; 2)|2,68"_s,
        u"round(-1,005; 2)|-1,01"_s,
        u"round(1,0049; 2)|1"_s,
        u"floor(2,99)|2"_s,
        u"ceil(1 / 10^12)|1"_s,
        // only binary rounding snaps: a real fraction, however small, does not
        u"floor(999999,9999)|999999"_s,
        u"ceil(1000000,0001)|1000001"_s,
        u"floor(0,9999999999)|0"_s,
        u"round(0,4999999999)|0"_s,
        u"round(11367367,954; 2)|11367367,95"_s,
        u"floor(-726092443,38)|-726092444"_s,
        u"ceil(-0,0000000001)|0"_s,
        u"round(2,4999999999999; 0)|2"_s,
    };
    // The input doubles as the row name, so every input must be unique or QTest reports duplicate
    // rows.
    for (const QString &row : rows) {
        const qsizetype bar = row.indexOf(u'|');
        QTest::newRow(qPrintable(row.left(bar))) << row.left(bar) << row.mid(bar + 1);
    }
}

// Evaluates the whole string through the engine rather than the operations, so parsing, precedence
// and formatting all count.
void tst_CalcOps::expressions()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    // A value is compared by its text and anything else by its failure sentence, which lets one
    // column cover both kinds of outcome.
    QCOMPARE(outcome.isValue() ? outcome.result.text : outcome.failure, text);
}

// Checks how the percentage flag survives or disappears under each operation; a percentage is held
// as its fraction, so 15% is 0.15.
void tst_CalcOps::percentageRules()
{
    const CalcValue fifteen = CalcValue::percentage(0.15);
    const CalcValue five = CalcValue::plain(5);

    // A percentage plus a plain number is plain: the fraction plus the number.
    QCOMPARE(CalcOps::add(fifteen, five, false), CalcValue::plain(5.15));
    // Two percentages stay a percentage.
    QCOMPARE(CalcOps::add(fifteen, CalcValue::percentage(0.05), false), CalcValue::percentage(0.2));
    // On the right it scales the left operand, which keeps its unit and is no percentage.
    const CalcValue km = CalcValue::measure(100000, unit(u"km"));
    // Here the flag is true, where the percentage sits right of the operator and scales the left
    // side: 100000 less 10% gives 90000, still in km. The false calls above treat both operands as
    // addends.
    const auto less = CalcOps::add(km, CalcValue::percentage(0.1), true);
    QVERIFY(less.has_value());
    QCOMPARE(less->number, 90000.0);
    QCOMPARE(less->unit, unit(u"km"));
    QVERIFY(!less->percentLiteral);
    // Multiplying consumes the percentage.
    QCOMPARE(CalcOps::multiply(fifteen, CalcValue::plain(2)), CalcValue::plain(0.3));
    // Division and power also drop the flag, not just multiplication; both return an expected-like
    // result, hence the arrow.
    QCOMPARE(CalcOps::divide(fifteen, CalcValue::plain(3))->percentLiteral, false);
    QCOMPARE(CalcOps::power(fifteen, CalcValue::plain(1))->percentLiteral, false);
}

// Checks which dimension and unit a quotient takes, and that overflow and invalid powers come back
// as typed errors rather than infinity or NaN.
void tst_CalcOps::resultKinds()
{
    const CalcValue hundredKm = CalcValue::measure(100000, unit(u"km"));
    // 100000 over 7200 in stored units yields a speed, and the result is labelled km/h because the
    // operands were km and h.
    const auto speed = CalcOps::divide(hundredKm, CalcValue::measure(7200, unit(u"h")));
    QVERIFY(speed.has_value());
    QCOMPARE(speed->dim, CalcDimension::speed);
    QCOMPARE(speed->unit, unit(u"km/h"));

    // stored converts 50 km/h into its stored form; dividing 100000 by it gives 7200, that is 2 h.
    const auto time = CalcOps::divide(hundredKm, CalcValue::measure(unit(u"km/h").stored(50), unit(u"km/h")));
    QVERIFY(time.has_value());
    QCOMPARE(time->unit, unit(u"h"));
    QCOMPARE(time->number, 7200.0);

    // The time unit follows the operands: km with km/h gave h above, while m with m/s gives s.
    const auto seconds
        = CalcOps::divide(CalcValue::measure(100, unit(u"m")), CalcValue::measure(5, unit(u"m/s")));
    QCOMPARE(seconds->unit, unit(u"s"));

    // Same dimension gives a plain quotient; the left operand's unit is gone.
    QCOMPARE(CalcOps::divide(hundredKm, CalcValue::measure(2000, unit(u"km"))), CalcValue::plain(50));

    // 1e200 squared exceeds the largest double, about 1.8e308, so multiply reports overflow
    // instead of an infinite value.
    const auto overflow = CalcOps::multiply(CalcValue::plain(1e200), CalcValue::plain(1e200));
    QCOMPARE(overflow.error().kind, CalcError::Kind::overflow);
    QCOMPARE(CalcOps::add(CalcValue::plain(1e308), CalcValue::plain(1e308), false).error().kind,
        CalcError::Kind::overflow);
    // A cube root of a negative number is NaN in double arithmetic and is reported as the negative
    // square root kind.
    QCOMPARE(CalcOps::power(CalcValue::plain(-8), CalcValue::plain(1.0 / 3)).error().kind,
        CalcError::Kind::negativeSqrt);
}

// Negation must flip the shown value rather than the stored one, which matters for temperatures
// with an offset.
void tst_CalcOps::negation()
{
    // 278.15 stored is 5 °C; negating must give a shown -5 °C, not the negated stored figure.
    const CalcValue fiveCelsius = CalcValue::measure(278.15, unit(u"c"));
    const CalcValue minusFive = CalcOps::negate(fiveCelsius);
    QCOMPARE(minusFive.unit, unit(u"c"));
    // A tolerance is used because converting between stored and shown values is floating point.
    QVERIFY(std::fabs(minusFive.unit->shown(minusFive.number) + 5) < 1e-9);

    const CalcValue fahrenheit = CalcValue::measure(unit(u"f").stored(10), unit(u"f"));
    const CalcValue negated = CalcOps::negate(fahrenheit);
    QVERIFY(std::fabs(negated.unit->shown(negated.number) + 10) < 1e-9);

    // Percentages and offset-free units simply flip the sign of the stored number.
    QCOMPARE(CalcOps::negate(CalcValue::percentage(0.15)), CalcValue::percentage(-0.15));
    QCOMPARE(CalcOps::negate(CalcValue::measure(3, unit(u"m"))), CalcValue::measure(-3, unit(u"m")));
}

// Compares the exact name set, so adding or removing a function or alias requires updating this
// list.
void tst_CalcOps::functionNamesAndArity()
{
    const QSet<QString> names {
        u"sqrt"_s, u"raiz"_s, u"round"_s, u"pow"_s, u"abs"_s, u"floor"_s, u"ceil"_s, u"piso"_s, u"teto"_s};
    QCOMPARE(CalcFunctions::names(), names);
    QCOMPARE(CalcFunctions::apply(u"max"_s, {CalcValue::plain(1)}).error(), CalcError::unknownName(u"max"_s));
    // The error carries the function name and the expected count, here 1 for teto.
    QCOMPARE(CalcFunctions::apply(u"teto"_s, {}).error(), CalcError::badArguments(u"teto"_s, 1));
    // round with a single argument rounds to a whole number, half away from zero, so 2.5 becomes
    // 3.
    QCOMPARE(CalcFunctions::apply(u"round"_s, {CalcValue::plain(2.5)}), CalcValue::plain(3));
}

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class lives in
// this source file.
QTEST_GUILESS_MAIN(tst_CalcOps)
#include "tst_CalcOps.moc"
