/*
 * Builds calculator errors and words them in Portuguese. The factories fill only the fields their
 * kind uses. `number` holds a position for character and token errors, and the expected argument
 * count for badArguments. `left` and `right` hold the two dimensions for incompatible and
 * cannotConvert. Kinds with no factory here carry nothing but the kind. `message` picks a sentence
 * by kind and wraps user text in curly quotes through `quoted`.
 */
#include "core/Calculator/CalcError.hpp"

#include "core/Calculator/CalcLexer.hpp"
#include "core/Text/NumberText.hpp"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// One character may carry any number of combining marks: a quote keeps the first few code points
// of each character, and shows an unpaired surrogate as U+FFFD.
constexpr qsizetype maxQuotedCodePoints = 8;

// Walks the text by grapheme cluster and keeps up to 8 code points of each: an "e" followed by ten
// combining marks keeps the e and seven marks.
QString quoted(const QString &text)
{
    QString out = u"“"_s;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The loop stops when the finder no longer moves past `start`, including its end-of-text
    // return; empty text gives just the two quotes.
    for (qsizetype end = finder.toNextBoundary(); end > start; start = end, end = finder.toNextBoundary()) {
        qsizetype i = start;
        for (qsizetype kept = 0; i < end && kept < maxQuotedCodePoints; ++kept) {
            const QChar c = text[i];
            // A pair counts as one code point only when both halves lie inside the same cluster;
            // any other surrogate becomes U+FFFD.
            if (c.isHighSurrogate() && i + 1 < end && text[i + 1].isLowSurrogate()) {
                out += text.sliced(i, 2);
                i += 2;
            } else {
                out += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
                ++i;
            }
        }
    }
    return out + u"”"_s;
}
} // namespace

CalcError CalcError::unexpectedChar(const QString &character, int position)
{
    return CalcError {Kind::unexpectedChar, character, position, {}, {}};
}

CalcError CalcError::invalidNumber(const QString &literal)
{
    // Errors without a position leave `number` at 0, and the messages for these kinds do not show
    // it.
    return CalcError {Kind::invalidNumber, literal, 0, {}, {}};
}

CalcError CalcError::unknownName(const QString &word)
{
    return CalcError {Kind::unknownName, word, 0, {}, {}};
}

CalcError CalcError::unexpected(const QString &tokenText, int position)
{
    return CalcError {Kind::unexpected, tokenText, position, {}, {}};
}

CalcError CalcError::incompatible(CalcDimension left, CalcDimension right)
{
    return CalcError {Kind::incompatible, {}, 0, left, right};
}

CalcError CalcError::cannotConvert(CalcDimension value, CalcDimension target)
{
    return CalcError {Kind::cannotConvert, {}, 0, value, target};
}

CalcError CalcError::badArguments(const QString &function, int expectedCount)
{
    // The expected count reuses `number`, and the function name reuses `text`.
    return CalcError {Kind::badArguments, function, expectedCount, {}, {}};
}

CalcError CalcError::needsInteger(const QString &function)
{
    return CalcError {Kind::needsInteger, function, 0, {}, {}};
}

QString CalcError::message() const
{
    switch (kind) {
    case Kind::unexpectedChar:
        return u"Não entendi o caractere "_s + quoted(text) + u" (posição "_s + QString::number(number)
            + u")."_s;
    case Kind::invalidNumber:
        return u"Número inválido: "_s + quoted(text) + u"."_s;
    case Kind::unknownName:
        return u"Não conheço "_s + quoted(text) + u"."_s;
    case Kind::unexpected:
        return u"Não entendi "_s + quoted(text) + u" (posição "_s + QString::number(number) + u")."_s;
    case Kind::incompatible:
        return u"Não dá para combinar "_s + CalcDimensions::nameWithArticle(left) + u" com "_s
            + CalcDimensions::nameWithArticle(right) + u"."_s;
    case Kind::cannotConvert:
        return u"Não dá para converter "_s + CalcDimensions::nameWithArticle(left) + u" em "_s
            + CalcDimensions::nameWithArticle(right) + u"."_s;
    case Kind::badArguments:
        // Here `text` is the function name, so the sentence begins with it.
        return text + u" espera "_s + NumberText::counted(number, u"argumento", u"argumentos")
            + u". Separe com ponto e vírgula (;) ou vírgula seguida de espaço."_s;
    case Kind::needsInteger:
        return text + u" pede um número inteiro nas casas decimais."_s;
    case Kind::tooLong:
        // The limit is read from the lexer's constant, so the sentence always states the value in
        // force.
        return u"Conta longa demais (limite de "_s + QString::number(CalcLexer::maxLength)
            + u" caracteres)."_s;
    case Kind::tooComplex:
        return u"Conta complicada demais: reduza os parênteses aninhados."_s;
    case Kind::currency:
        return u"Moedas não são suportadas: o Orvi não consulta cotações (nada sai do computador)."_s;
    case Kind::bits:
        return u"Bits (Mb, Kb, Gb) não são suportados: use bytes (MB, KB, GB)."_s;
    case Kind::unexpectedEnd:
        return u"A conta terminou antes da hora: falta um número ou parêntese."_s;
    case Kind::missingParen:
        return u"Faltou fechar um parêntese."_s;
    case Kind::divisionByZero:
        return u"Divisão por zero."_s;
    case Kind::noUnitToConvert:
        return u"Só dá para converter valores com unidade (ex.: 5 km em milhas)."_s;
    case Kind::negativeSqrt:
        return u"Raiz quadrada de número negativo não existe."_s;
    case Kind::overflow:
        return u"O resultado não é um número válido ou ficou grande demais."_s;
    case Kind::temperatureOp:
        return u"Temperatura não entra em contas: só converta (ex.: 72 F em C)."_s;
    case Kind::unsupportedMultiplication:
        return u"Multiplicar duas medidas não é suportado (exceto velocidade × tempo)."_s;
    case Kind::unsupportedDivision:
        return u"Essa divisão de medidas não é suportada (só medida ÷ número, medida ÷ mesma medida, "
               u"comprimento ÷ tempo)."_s;
    case Kind::percentMisuse:
        return u"Use porcentagem assim: 15% de 340, 340 + 15% ou 15%."_s;
    case Kind::powerNeedsNumbers:
        return u"Potência e raiz só funcionam com números sem unidade."_s;
    case Kind::commaInArguments:
        return u"Use ponto e vírgula (;) para separar argumentos: a vírgula é o separador decimal."_s;
    }
    // Reached only for a value outside the listed kinds, which gives an empty message.
    return {};
}

} // namespace orvi
