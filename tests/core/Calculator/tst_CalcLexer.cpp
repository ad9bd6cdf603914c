/*
 * Checks CalcLexer::tokenize and CalcNumberParser::parse. tokenize returns either a token list or
 * a CalcError. Each token carries a kind, its source text, a 1-based position in user-perceived
 * characters, whether whitespace preceded it and, for numbers, the parsed value. described()
 * flattens the tokens into one string, so each row states the whole expected stream. The number
 * parser accepts Brazilian and English separators and decides between them from the commas, dots
 * and group sizes present.
 */
#include "core/Calculator/CalcLexer.hpp"
#include "core/Calculator/CalcNumberParser.hpp"

#include <QTest>

#include <cmath>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
QString kindName(CalcTokenKind kind)
{
    // The names are indexed by int(kind), so they must follow the order of CalcTokenKind, one name
    // per kind.
    static const QStringList names {u"number"_s, u"ident"_s, u"plus"_s, u"minus"_s, u"star"_s, u"slash"_s,
        u"caret"_s, u"lparen"_s, u"rparen"_s, u"semicolon"_s, u"comma"_s, u"percent"_s, u"arrow"_s};
    return names[int(kind)];
}

// "number 2@1 ident h@2": kind, text, position; a leading "_" marks whitespace before the token.
QString described(const QList<CalcToken> &tokens)
{
    QStringList parts;
    for (const CalcToken &t : tokens)
        parts.append((t.spaceBefore ? u"_"_s : QString()) + kindName(t.kind) + u' ' + t.text + u'@'
            + QString::number(t.position));
    return parts.join(u' ');
}

// Shared message for the currency rows.
const QString currency
    = u"Moedas não são suportadas: o Orvi não consulta cotações (nada sai do computador)."_s;
} // namespace

class tst_CalcLexer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokens_data();
    void tokens();
    void numberPayloads_data();
    void numberPayloads();
    void failures_data();
    void failures();
    void lengthLimitCountsCharacters();
    void numberParser_data();
    void numberParser();
};

void tst_CalcLexer::tokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tokens");
    QTest::newRow("empty") << QString() << QString();
    // A digit followed by a letter splits without whitespace, so "2h30" gives three adjacent
    // tokens.
    QTest::newRow("time written together") << u"2h30"_s << u"number 2@1 ident h@2 number 30@3"_s;
    QTest::newRow("space before a unit") << u"5 km"_s << u"number 5@1 _ident km@3"_s;
    // A comma with digits on both sides stays inside the number. Only a comma followed by a space
    // becomes a separate token.
    QTest::newRow("comma between digits is one number")
        << u"pow(2,3)"_s << u"ident pow@1 lparen (@4 number 2,3@5 rparen )@8"_s;
    QTest::newRow("comma and space separate")
        << u"pow(2, 3)"_s << u"ident pow@1 lparen (@4 number 2@5 comma ,@6 _number 3@8 rparen )@9"_s;
    // A comma never starts a number, but a dot does when a digit follows it.
    QTest::newRow("comma never starts a number") << u",5"_s << u"comma ,@1 number 5@2"_s;
    QTest::newRow("dot starts a number before a digit") << u".5"_s << u"number .5@1"_s;
    QTest::newRow("ascii arrow") << u"10 -> m"_s << u"number 10@1 _arrow ->@4 _ident m@7"_s;
    // The arrow character → and the two-character "->" both lex as the arrow kind.
    QTest::newRow("arrow") << u"10 → m"_s << u"number 10@1 _arrow →@4 _ident m@6"_s;
    // Three different dashes are all minus, and × and ÷ are star and slash.
    QTest::newRow("every operator")
        << u"+-−–*×/÷^();,%"_s
        << u"plus +@1 minus -@2 minus −@3 minus –@4 star *@5 star ×@6 slash /@7 "
           u"slash ÷@8 caret ^@9 lparen (@10 rparen )@11 semicolon ;@12 comma ,@13 "
           u"percent %@14"_s;
    // Degree and ordinal signs are taken as part of a word, even with no space before them.
    QTest::newRow("degree sign joins the word") << u"30°C"_s << u"number 30@1 ident °C@3"_s;
    QTest::newRow("ordinal sign joins the word") << u"30 ºC"_s << u"number 30@1 _ident ºC@4"_s;
    QTest::newRow("degree sign after a space") << u"30 °C"_s << u"number 30@1 _ident °C@4"_s;
    QTest::newRow("accented and Greek letters") << u"Quilômetros π"_s << u"ident Quilômetros@1 _ident π@13"_s;
    // The accent written as U+0302 counts with its base, so the "2" is at character 12 although it
    // is the 13th UTF-16 unit.
    QTest::newRow("decomposed accent is one character")
        << u"quilo\u0302metro 2"_s << u"ident quilo\u0302metro@1 _number 2@12"_s;
    // "\r\n" counts as one character, so the "3" is at position 5.
    QTest::newRow("line break is whitespace") << u"2\n+\r\n3"_s << u"number 2@1 _plus +@3 _number 3@5"_s;
    // The no-break space and the thin space are treated as whitespace like a plain space.
    QTest::newRow("no-break space is whitespace")
        << u"2\u00a0+\u20093"_s << u"number 2@1 _plus +@3 _number 3@5"_s;
    QTest::newRow("positions count characters, not units")
        << u"né 2"_s.normalized(QString::NormalizationForm_D) << u"ident ne\u0301@1 _number 2@4"_s;
}

void tst_CalcLexer::tokens()
{
    QFETCH(QString, text);
    QFETCH(QString, tokens);
    const auto result = CalcLexer::tokenize(text);
    if (!result)
        QFAIL(qPrintable(result.error().message()));
    QCOMPARE(described(*result), tokens);
}

void tst_CalcLexer::numberPayloads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // A single separator is decimal even before three digits. Only a repeated dot with three-digit
    // groups means grouping.
    QTest::newRow("1.234 is a decimal") << u"1.234"_s << 1.234;
    QTest::newRow("1.234.567 is grouped") << u"1.234.567"_s << 1234567.0;
    QTest::newRow("pow(2,3) holds 2.3") << u"pow(2,3)"_s << 2.3;
    QTest::newRow("Brazilian") << u"1.234,5"_s << 1234.5;
}

void tst_CalcLexer::numberPayloads()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto result = CalcLexer::tokenize(text);
    QVERIFY(result.has_value());
    // Only the first number token is checked.
    const auto number = std::find_if(
        result->begin(), result->end(), [](const CalcToken &t) { return t.kind == CalcTokenKind::number; });
    QVERIFY(number != result->end());
    QCOMPARE(number->number, value);
}

void tst_CalcLexer::failures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown character") << u"2 & 3"_s << u"Não entendi o caractere “&” (posição 3)."_s;
    // A dot that no digit follows is an unknown character at its own position.
    QTest::newRow("trailing dot") << u"5."_s << u"Não entendi o caractere “.” (posição 2)."_s;
    // Only the ASCII hyphen forms an arrow with '>'. After U+2212 the '>' stands alone and is
    // unknown.
    QTest::newRow("minus sign never makes an arrow")
        << u"10 −> m"_s << u"Não entendi o caractere “>” (posição 5)."_s;
    // Only ASCII digits make numbers. Superscripts and digits of other scripts are unknown
    // characters.
    QTest::newRow("superscript digit") << u"x²"_s << u"Não entendi o caractere “²” (posição 2)."_s;
    QTest::newRow("digits of another script") << u"٣"_s << u"Não entendi o caractere “٣” (posição 1)."_s;
    QTest::newRow("position after an emoji") << u"🇧🇷 2"_s << u"Não entendi o caractere “🇧🇷” (posição 1)."_s;
    // The flag is two code points but counts as one character, so after "pi" it is at position 3.
    QTest::newRow("position counts a flag as one")
        << u"pi🇧🇷"_s << u"Não entendi o caractere “🇧🇷” (posição 3)."_s;
    // The CR LF pair takes one position, so '&' is at position 3.
    QTest::newRow("CR LF counts as one") << u"1\r\n&"_s << u"Não entendi o caractere “&” (posição 3)."_s;
    // The whole literal is lexed first and then refused by the number parser, which quotes it
    // intact.
    QTest::newRow("malformed commas") << u"1,234,567"_s << u"Número inválido: “1,234,567”."_s;
    QTest::newRow("malformed groups") << u"12.34.56"_s << u"Número inválido: “12.34.56”."_s;
    QTest::newRow("reais") << u"10 reais"_s << currency;
    QTest::newRow("Dólares") << u"10 Dólares"_s << currency;
    QTest::newRow("EUR") << u"10 EUR"_s << currency;
    // Currency is detected from both words and symbols, whether they come before or after the
    // amount.
    QTest::newRow("US$") << u"US$ 5"_s << currency;
    QTest::newRow("euro sign") << u"€5"_s << currency;
    QTest::newRow("R$") << u"R$ 10"_s << currency;
    QTest::newRow("pound sign") << u"£5"_s << currency;
    QTest::newRow("yen sign") << u"¥5"_s << currency;
    // Errors are raised left to right, so the '&' at position 3 wins over the currency word after
    // it.
    QTest::newRow("first failure wins") << u"2 & reais"_s << u"Não entendi o caractere “&” (posição 3)."_s;
}

void tst_CalcLexer::failures()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const auto result = CalcLexer::tokenize(text);
    QVERIFY(!result.has_value());
    QCOMPARE(result.error().message(), message);
}

void tst_CalcLexer::lengthLimitCountsCharacters()
{
    const QString tooLong = u"Conta longa demais (limite de 300 caracteres)."_s;
    // Exactly 300 characters is accepted, and 301 is refused.
    QVERIFY(CalcLexer::tokenize(QString(300, u'1')).has_value());
    QCOMPARE(CalcLexer::tokenize(QString(301, u'1')).error().message(), tooLong);

    // 150 flags are 600 UTF-16 units but 150 characters: within the limit, so the lexer gets to
    // look at them (and refuses the first).
    QString flags;
    for (int i = 0; i < 150; ++i)
        flags += u"🇧🇷"_s;
    // 150 flags are 600 UTF-16 units but only 150 characters, so they reach the lexer and fail as
    // an unexpected character rather than as too long.
    QCOMPARE(CalcLexer::tokenize(flags).error().kind, CalcError::Kind::unexpectedChar);
    // 301 characters measured as characters, not UTF-16 units, cross the limit.
    QCOMPARE(CalcLexer::tokenize(flags + flags + u"1"_s).error().message(), tooLong);

    // The limit is checked before anything else.
    QCOMPARE(CalcLexer::tokenize(u"&"_s + QString(300, u' ')).error().message(), tooLong);
}

void tst_CalcLexer::numberParser_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<double>("value"); // NaN: invalid
    // NaN in the table means parse must return nullopt.
    const double invalid = std::nan("");
    QTest::newRow("digits") << u"42"_s << 42.0;
    QTest::newRow("one comma") << u"1,5"_s << 1.5;
    // One comma is always decimal, even when three digits follow it.
    QTest::newRow("one comma, three digits") << u"1,234"_s << 1.234;
    QTest::newRow("two commas") << u"1,234,567"_s << invalid;
    QTest::newRow("one dot") << u"3.5"_s << 3.5;
    QTest::newRow("one dot, three digits") << u"1.234"_s << 1.234;
    // With repeated dots, the head must have one to three digits and every later group exactly
    // three.
    QTest::newRow("grouped") << u"1.234.567"_s << 1234567.0;
    QTest::newRow("grouped, two-digit head") << u"12.345.678"_s << 12345678.0;
    QTest::newRow("bad groups") << u"12.34.56"_s << invalid;
    QTest::newRow("head too long") << u"1234.567.890"_s << invalid;
    QTest::newRow("empty head") << u".123.456"_s << invalid;
    // When both separators appear, the last one is decimal and the other groups. A second decimal
    // separator is refused.
    QTest::newRow("English") << u"1,234.5"_s << 1234.5;
    QTest::newRow("English grouped") << u"1,234,567.89"_s << 1234567.89;
    QTest::newRow("English with two dots") << u"1.2,3.4"_s << invalid;
    QTest::newRow("Brazilian") << u"1.234,5"_s << 1234.5;
    QTest::newRow("Brazilian grouped") << u"1.234.567,89"_s << 1234567.89;
    QTest::newRow("Brazilian with two commas") << u"1,2.3,4"_s << invalid;
    // In mixed form the group sizes are not checked, so "12,34.5" is 1234.5.
    QTest::newRow("mixed ignores group sizes") << u"12,34.5"_s << 1234.5;
    QTest::newRow("mixed ignores group sizes, Brazilian") << u"1.2.3,4"_s << 123.4;
    QTest::newRow("leading dot") << u".5"_s << 0.5;
    // 300 nines round to the double 1e300.
    QTest::newRow("300 digits") << QString(300, u'9') << 1e300;
    QTest::newRow("empty") << QString() << invalid;
    QTest::newRow("trailing separator") << u"5,"_s << invalid;
    QTest::newRow("leading comma") << u",5"_s << invalid;
    QTest::newRow("not digits") << u"1a"_s << invalid;
    // Only ASCII digits are accepted, even after valid ones.
    QTest::newRow("non-ASCII digit") << u"1٣"_s << invalid;
    // 400 nines overflow double, and the literal is refused rather than becoming infinity.
    QTest::newRow("too large to be finite") << QString(400, u'9') << invalid;
}

void tst_CalcLexer::numberParser()
{
    QFETCH(QString, literal);
    QFETCH(double, value);
    const std::optional<double> parsed = CalcNumberParser::parse(literal);
    if (std::isnan(value))
        QVERIFY(!parsed.has_value());
    else
        QCOMPARE(parsed, std::optional<double>(value));
}

QTEST_GUILESS_MAIN(tst_CalcLexer)
#include "tst_CalcLexer.moc"
