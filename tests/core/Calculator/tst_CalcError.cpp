/*
 * Checks CalcError messages in two ways: the text each constructor's message() produces, and the
 * message CalculatorEngine::evaluate reports for inputs that should raise each error. A third
 * table feeds pathological Unicode and checks that the quoted piece of input stays short and well
 * formed, and that positions count user-perceived characters. Messages quote the offending text in
 * curly quotes and give 1-based positions.
 */
#include "core/Calculator/CalcError.hpp"
#include "core/Calculator/CalculatorEngine.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// This declaration lets CalcError be used as a QTest column type through addColumn<CalcError>.
Q_DECLARE_METATYPE(orvi::CalcError)

class tst_CalcError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void message_data();
    void message();
    void raisedBy_data();
    void raisedBy();
    void quotesAShortPieceOfTheCharacter_data();
    void quotesAShortPieceOfTheCharacter();
};

void tst_CalcError::message_data()
{
    using K = CalcError::Kind;
    using D = CalcDimension;
    QTest::addColumn<CalcError>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("unexpectedChar") << CalcError::unexpectedChar(u"&"_s, 3)
                                    << u"Não entendi o caractere “&” (posição 3)."_s;
    QTest::newRow("invalidNumber") << CalcError::invalidNumber(u"1,234,567"_s)
                                   << u"Número inválido: “1,234,567”."_s;
    QTest::newRow("unknownName") << CalcError::unknownName(u"Foo"_s) << u"Não conheço “Foo”."_s;
    // The position is printed without thousands grouping, so 1234 appears as "1234".
    QTest::newRow("unexpected") << CalcError::unexpected(u"4"_s, 1234)
                                << u"Não entendi “4” (posição 1234)."_s;
    // incompatible names its dimensions in argument order, left operand first. The "3 + 5 km" row
    // below shows this by swapping them.
    QTest::newRow("incompatible") << CalcError::incompatible(D::length, D::none)
                                  << u"Não dá para combinar comprimento com número puro."_s;
    QTest::newRow("cannotConvert") << CalcError::cannotConvert(D::data, D::speed)
                                   << u"Não dá para converter dados em velocidade."_s;
    // badArguments uses "argumentos" except for a count of 1. The separator hint is always added
    // because a comma followed by a digit reads as a decimal comma.
    QTest::newRow("badArguments") << CalcError::badArguments(u"pow"_s, 2)
                                  << u"pow espera 2 argumentos. Separe com ponto e vírgula (;) ou vírgula "
                                     u"seguida de espaço."_s;
    QTest::newRow("badArguments, one")
        << CalcError::badArguments(u"sqrt"_s, 1)
        << u"sqrt espera 1 argumento. Separe com ponto e vírgula (;) ou vírgula "
           u"seguida de espaço."_s;
    QTest::newRow("needsInteger") << CalcError::needsInteger(u"round"_s)
                                  << u"round pede um número inteiro nas casas decimais."_s;
    // The message names the 300-character limit. The "too long" row below uses 301 characters to
    // cross it.
    QTest::newRow("tooLong") << CalcError::of(K::tooLong)
                             << u"Conta longa demais (limite de 300 caracteres)."_s;
    QTest::newRow("tooComplex") << CalcError::of(K::tooComplex)
                                << u"Conta complicada demais: reduza os parênteses aninhados."_s;
    QTest::newRow("currency")
        << CalcError::of(K::currency)
        << u"Moedas não são suportadas: o Orvi não consulta cotações (nada sai do computador)."_s;
    QTest::newRow("bits") << CalcError::of(K::bits)
                          << u"Bits (Mb, Kb, Gb) não são suportados: use bytes (MB, KB, GB)."_s;
    QTest::newRow("unexpectedEnd") << CalcError::of(K::unexpectedEnd)
                                   << u"A conta terminou antes da hora: falta um número ou parêntese."_s;
    QTest::newRow("missingParen") << CalcError::of(K::missingParen) << u"Faltou fechar um parêntese."_s;
    QTest::newRow("divisionByZero") << CalcError::of(K::divisionByZero) << u"Divisão por zero."_s;
    QTest::newRow("noUnitToConvert") << CalcError::of(K::noUnitToConvert)
                                     << u"Só dá para converter valores com unidade (ex.: 5 km em milhas)."_s;
    QTest::newRow("negativeSqrt") << CalcError::of(K::negativeSqrt)
                                  << u"Raiz quadrada de número negativo não existe."_s;
    QTest::newRow("overflow") << CalcError::of(K::overflow)
                              << u"O resultado não é um número válido ou ficou grande demais."_s;
    QTest::newRow("temperatureOp") << CalcError::of(K::temperatureOp)
                                   << u"Temperatura não entra em contas: só converta (ex.: 72 F em C)."_s;
    QTest::newRow("unsupportedMultiplication")
        << CalcError::of(K::unsupportedMultiplication)
        << u"Multiplicar duas medidas não é suportado (exceto velocidade × tempo)."_s;
    QTest::newRow("unsupportedDivision")
        << CalcError::of(K::unsupportedDivision)
        << u"Essa divisão de medidas não é suportada (só medida ÷ número, medida "
           u"÷ mesma medida, comprimento ÷ tempo)."_s;
    QTest::newRow("percentMisuse") << CalcError::of(K::percentMisuse)
                                   << u"Use porcentagem assim: 15% de 340, 340 + 15% ou 15%."_s;
    QTest::newRow("powerNeedsNumbers")
        << CalcError::of(K::powerNeedsNumbers) << u"Potência e raiz só funcionam com números sem unidade."_s;
    QTest::newRow("commaInArguments")
        << CalcError::of(K::commaInArguments)
        << u"Use ponto e vírgula (;) para separar argumentos: a vírgula é o separador decimal."_s;
}

void tst_CalcError::message()
{
    QFETCH(CalcError, error);
    QFETCH(QString, message);
    QCOMPARE(error.message(), message);
}

void tst_CalcError::raisedBy_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    const QString badPow
        = u"pow espera 2 argumentos. Separe com ponto e vírgula (;) ou vírgula seguida de espaço."_s;
    const QString negativeSqrt = u"Raiz quadrada de número negativo não existe."_s;
    // Each row runs a full evaluation and expects a failure with exactly this text.
    QTest::newRow("sum of a measure and a number")
        << u"5 km + 3"_s << u"Não dá para combinar comprimento com número puro."_s;
    QTest::newRow("sum of a number and a measure")
        << u"3 + 5 km"_s << u"Não dá para combinar número puro com comprimento."_s;
    QTest::newRow("sum of two dimensions") << u"5 kg - 2 l"_s << u"Não dá para combinar massa com volume."_s;
    QTest::newRow("convert to another dimension")
        << u"5 km em kg"_s << u"Não dá para converter comprimento em massa."_s;
    QTest::newRow("convert a measure to %")
        << u"5 km em %"_s << u"Não dá para converter comprimento em número puro."_s;
    // "2,3" lexes as the number 2.3, so pow receives one argument and fails on the count rather
    // than on the comma.
    QTest::newRow("comma between digits makes one argument") << u"pow(2,3)"_s << badPow;
    // The first argument 2,5 is accepted as a value, but 1,5 as the number of places is not whole.
    QTest::newRow("round places not whole")
        << u"round(2,5; 1,5)"_s << u"round pede um número inteiro nas casas decimais."_s;
    // A stray closing parenthesis reports the same missingParen message as an unclosed one.
    QTest::newRow("leftover paren") << u"2 + 3)"_s << u"Faltou fechar um parêntese."_s;
    // The leftover "4" is the seventh character of "2 + 3 4", counting from 1.
    QTest::newRow("leftover number") << u"2 + 3 4"_s << u"Não entendi “4” (posição 7)."_s;
    QTest::newRow("raiz of a negative") << u"raiz(-4)"_s << negativeSqrt;
    // (-8)^(1/3) fails as a negative root instead of giving -2, so fractional powers of negatives
    // are refused.
    QTest::newRow("odd root of a negative") << u"(-8)^(1/3)"_s << negativeSqrt;
    // 2^1024 is just above the largest double, so the result is reported as overflow instead of
    // being printed as infinity.
    QTest::newRow("power too large") << u"2^1024"_s
                                     << u"O resultado não é um número válido ou ficou grande demais."_s;
    QTest::newRow("bits") << u"10 Mb"_s << u"Bits (Mb, Kb, Gb) não são suportados: use bytes (MB, KB, GB)."_s;
    QTest::newRow("division by zero") << u"1 / 0"_s << u"Divisão por zero."_s;
    QTest::newRow("temperature in a sum")
        << u"10 C + 5 C"_s << u"Temperatura não entra em contas: só converta (ex.: 72 F em C)."_s;
    QTest::newRow("two measures multiplied")
        << u"2 km * 3 kg"_s << u"Multiplicar duas medidas não é suportado (exceto velocidade × tempo)."_s;
    // The failure shows that the unit binds to 2 before the division, leaving number ÷ measure,
    // which is not among the permitted divisions.
    QTest::newRow("number by a measure")
        << u"5 / 2 km"_s
        << u"Essa divisão de medidas não é suportada (só medida ÷ número, medida ÷ "
           u"mesma medida, comprimento ÷ tempo)."_s;
    QTest::newRow("power of a measure")
        << u"2 km ^ 2"_s << u"Potência e raiz só funcionam com números sem unidade."_s;
    // 301 single-digit characters is one over the limit.
    QTest::newRow("too long") << QString(301, u'1') << u"Conta longa demais (limite de 300 caracteres)."_s;
    // 24 levels of parentheses around a single number are already too deep. The row pins only that
    // this depth fails, not where the cut-off lies.
    QTest::newRow("too deep") << QString(24, u'(') + u'1' + QString(24, u')')
                              << u"Conta complicada demais: reduza os parênteses aninhados."_s;
    QTest::newRow("currency")
        << u"10 euros"_s
        << u"Moedas não são suportadas: o Orvi não consulta cotações (nada sai do computador)."_s;
    // The quoted name keeps the user's capitals, even though lookup works on normalized words.
    QTest::newRow("unknown name keeps the typing") << u"3 Parsecs"_s << u"Não conheço “Parsecs”."_s;
}

void tst_CalcError::raisedBy()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    QCOMPARE(outcome.kind, CalcOutcome::Kind::failure);
    QCOMPARE(outcome.failure, message);
}

void tst_CalcError::quotesAShortPieceOfTheCharacter_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    // 100000 combining acute accents to attach to one base character.
    const QString acute(100000, QChar(0x0301));
    // The base and all its marks count as one character at position 1, but only seven marks are
    // quoted, so the message stays short whatever the input.
    QTest::newRow("one base with 100000 marks")
        << u"&"_s + acute
        << u"Não entendi o caractere “&\u0301\u0301\u0301\u0301\u0301\u0301\u0301” (posição 1)."_s;
    // An identifier whose last letter carries the marks is quoted with the same seven-mark cut.
    QTest::newRow("a word whose letter carries 100000 marks")
        << u"3 zq"_s + acute << u"Não conheço “zq\u0301\u0301\u0301\u0301\u0301\u0301\u0301”."_s;
    // A lone surrogate is quoted as U+FFFD so the message is always valid UTF-16. "2 + " is four
    // characters, so it sits at position 5.
    QTest::newRow("lone high surrogate")
        << u"2 + "_s + QChar(0xD83D) << u"Não entendi o caractere “\uFFFD” (posição 5)."_s;
    QTest::newRow("lone low surrogate")
        << QChar(0xDE00) + u" 1"_s << u"Não entendi o caractere “\uFFFD” (posição 1)."_s;
    // The two regional indicators form one character, which is quoted whole at position 3.
    QTest::newRow("a flag stays whole") << u"1 🇧🇷"_s << u"Não entendi o caractere “🇧🇷” (posição 3)."_s;
}

void tst_CalcError::quotesAShortPieceOfTheCharacter()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    QCOMPARE(outcome.kind, CalcOutcome::Kind::failure);
    QCOMPARE(outcome.failure, message);
}

QTEST_GUILESS_MAIN(tst_CalcError)
#include "tst_CalcError.moc"
