/*
 * Runs the calculator engine on four kinds of random input: raw bytes, UTF-16 text, sequences of
 * calculator tokens, and sessions of keypad presses. Every input goes through check(). An empty
 * outcome passes only for blank input. A value passes only when it is finite and has text. A
 * failure passes only when it equals or matches one of the sentences gathered in initTestCase. Qt
 * Test runs initTestCase before the other slots, so those sentences are ready when the fuzz slots
 * start. m_values carries a count of values across calls, so the token test can require that
 * enough inputs succeed.
 */
#include "core/Calculator/CalcFunctions.hpp"
#include "core/Calculator/CalcLexer.hpp"
#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Calculator/CalculatorKeypad.hpp"
#include "core/Calculator/CalculatorKeypadLayout.hpp"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace orvi;
using namespace Qt::StringLiterals;

// Random input of every kind must end in a value or in one of the calculator's own sentences:
// no crash, no hang, no catch-all failure. Fixed seeds keep every run the same.
class tst_CalculatorFuzz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void randomBytes();
    void randomUtf16();
    void randomTokenSequences();
    void randomKeypadPresses();

private:
    void check(const QString &input);

    QList<QRegularExpression> m_sentences;
    QSet<QString> m_fixedSentences;
    int m_values = 0;
};

void tst_CalculatorFuzz::initTestCase()
{
    // Walks the enum by integer value from tooLong to commaInArguments, so it relies on those
    // kinds being numbered without gaps. Each kind's fixed message goes into the set.
    for (int k = int(CalcError::Kind::tooLong); k <= int(CalcError::Kind::commaInArguments); ++k)
        m_fixedSentences.insert(CalcError::of(CalcError::Kind(k)).message());
    // The range must give sixteen distinct messages. A duplicate message, or a kind added or moved
    // outside the range, changes this count and fails here.
    QCOMPARE(m_fixedSentences.size(), 16);

    // Dimension names that may appear on either side of the combine and convert sentences.
    const QString names = u"(número puro|comprimento|massa|volume|tempo|temperatura|dados|velocidade)"_s;
    // Function names from CalcFunctions joined as a regex alternation, so the argument-count
    // sentence accepts every registered function.
    const QString functions = QStringList(CalcFunctions::names().values()).join(u'|');
    // [\s\S]+ matches any character including line breaks, because a sentence may quote arbitrary
    // input. Positions must start with a non-zero digit, so they count from 1.
    const QStringList patterns {
        u"Não entendi o caractere “[\\s\\S]+” \\(posição [1-9]\\d*\\)\\."_s,
        u"Número inválido: “[\\d.,]+”\\."_s,
        u"Não conheço “[\\s\\S]+”\\."_s,
        u"Não entendi “[\\s\\S]+” \\(posição [1-9]\\d*\\)\\."_s,
        u"Não dá para combinar "_s + names + u" com "_s + names + u"\\."_s,
        u"Não dá para converter "_s + names + u" em "_s + names + u"\\."_s,
        u"("_s + functions
            + u") espera [12] argumento\\(s\\)\\. Separe com ponto e vírgula \\(;\\) ou vírgula seguida de espaço\\."_s,
        u"round pede um número inteiro nas casas decimais\\."_s,
    };
    // anchoredPattern makes a pattern match only the whole message, never a fragment inside a
    // longer one.
    for (const QString &pattern : patterns)
        m_sentences.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
}

void tst_CalculatorFuzz::check(const QString &input)
{
    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    switch (outcome.kind) {
    case CalcOutcome::Kind::empty:
        // The empty outcome is accepted only when the input is all whitespace. For example "  \t"
        // passes, but "1" ending as empty fails.
        QVERIFY2(input.trimmed().isEmpty(), qPrintable(input));
        return;
    case CalcOutcome::Kind::value:
        ++m_values;
        QVERIFY2(!outcome.result.text.isEmpty(), qPrintable(input));
        QVERIFY2(std::isfinite(outcome.result.value), qPrintable(input));
        // A detail line is optional, but when present it must begin with "= ".
        QVERIFY2(!outcome.result.detail || outcome.result.detail->startsWith(u"= "_s), qPrintable(input));
        return;
    case CalcOutcome::Kind::failure:
        // Exact lookup comes first, so regexes are tried only for sentences that quote input or
        // name things.
        if (m_fixedSentences.contains(outcome.failure))
            return;
        // A lone surrogate quoted from the input stops any pattern from matching; go through
        // UTF-8, which replaces it.
        const QString sentence = QString::fromUtf8(outcome.failure.toUtf8());
        for (const QRegularExpression &pattern : m_sentences)
            if (pattern.match(sentence).hasMatch())
                return;
        // Any other failure text fails the test, printing both the message and the input that
        // caused it.
        QFAIL(qPrintable(u"unknown failure «"_s + outcome.failure + u"» for «"_s + input + u"»"_s));
    }
}

void tst_CalculatorFuzz::randomBytes()
{
    QRandomGenerator random(20240601);
    for (int run = 0; run < 3000; ++run) {
        // Lengths run from 0 to 339, because the upper bound is exclusive; empty input is
        // included. Uninitialized is enough because the loop below overwrites every byte.
        QByteArray bytes(random.bounded(0, 340), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        // The same bytes go in twice. UTF-8 decoding turns invalid sequences into replacement
        // characters, and Latin-1 maps each byte to exactly one character.
        check(QString::fromUtf8(bytes));
        check(QString::fromLatin1(bytes));
    }
}

void tst_CalculatorFuzz::randomUtf16()
{
    QRandomGenerator random(7);
    for (int run = 0; run < 2000; ++run) {
        QString text(random.bounded(0, 80), Qt::Uninitialized);
        for (QChar &c : text) {
            // Mostly the calculator's own range, with surrogates (paired or not) and marks.
            const int pick = random.bounded(4);
            // One unit in four is drawn from the full 16-bit range. The rest come from 0x20 up to
            // but not including 0x300.
            c = pick == 0 ? QChar(char16_t(random.bounded(0x10000)))
                          : QChar(char16_t(random.bounded(0x20, 0x300)));
        }
        check(text);
    }
}

void tst_CalculatorFuzz::randomTokenSequences()
{
    const QStringList operands {
        u"0"_s,
        u"2"_s,
        u"1,5"_s,
        u"1.234"_s,
        u"1.234,5"_s,
        u"999999999999"_s,
        u".5"_s,
        u"pi"_s,
        u"π"_s,
        u"e"_s,
        u"2h30"_s,
        u"5min30s"_s,
        u"10^300"_s,
        u"15%"_s,
        u"km"_s,
        u"C"_s,
        u"xyz"_s,
        u"reais"_s,
        u"Mb"_s,
    };
    const QStringList units {u"km"_s, u"m"_s, u"h"_s, u"min"_s, u"s"_s, u"C"_s, u"F"_s, u"K"_s, u"GB"_s,
        u"MiB"_s, u"kg"_s, u"l"_s, u"km/h"_s, u"m/s"_s, u"nós"_s};
    const QStringList others {
        u"+"_s,
        u"-"_s,
        u"−"_s,
        u"*"_s,
        u"×"_s,
        u"/"_s,
        u"÷"_s,
        u"^"_s,
        u"("_s,
        u")"_s,
        u";"_s,
        u", "_s,
        u"%"_s,
        u"->"_s,
        u"→"_s,
        u"de"_s,
        u"em"_s,
        u"para"_s,
        u"sqrt("_s,
        u"raiz("_s,
        u"round("_s,
        u"pow("_s,
        u"abs("_s,
        u"floor("_s,
        u"ceil("_s,
        u"piso("_s,
        u"teto("_s,
        u"max("_s,
    };
    QRandomGenerator random(42);
    // Resets the counter so that only values from this slot count toward the threshold below.
    m_values = 0;
    const auto pick = [&random](const QStringList &list) { return list[random.bounded(list.size())]; };
    for (int run = 0; run < 4000; ++run) {
        // Operands and units alternate with anything else, so that many sequences are nearly
        // well formed and reach deep into the parser.
        const int count = random.bounded(1, 16);
        QString text;
        for (int i = 0; i < count; ++i) {
            // About one token in three is preceded by a space, so spacing varies between
            // sequences.
            if (random.bounded(3) == 0)
                text += u' ';
            if (i % 2 == 0) {
                text += pick(operands);
                if (random.bounded(3) == 0)
                    text += u' ' + pick(units);
            } else {
                text += pick(others);
            }
        }
        check(text);
    }
    // Many random sequences must get through to a value, or the check above proves little.
    QVERIFY(m_values > 150);
}

void tst_CalculatorFuzz::randomKeypadPresses()
{
    // Every key in the on-screen layout can be pressed, and keys in wider cells are not weighted
    // more heavily.
    QList<CalcKey> keys;
    for (const auto &row : CalculatorKeypadLayout::rows())
        for (const CalcKeyCell &cell : row)
            keys.append(cell.key);
    QRandomGenerator random(99);
    for (int run = 0; run < 300; ++run) {
        CalcEditState state;
        for (int press = 0; press < 40; ++press) {
            // About one press in five is preceded by a selection anywhere from -2 to length+2,
            // which can be negative or past the end. apply must cope with that.
            if (random.bounded(5) == 0) {
                const int length = int(state.text.size());
                state.selectionLocation = random.bounded(-2, length + 3);
                state.selectionLength = random.bounded(-2, length + 3);
            }
            // Each press starts from the previous result, and that result must already be within
            // the text's bounds.
            state = CalculatorKeypad::apply(keys[random.bounded(keys.size())], state).state;
            QCOMPARE(state, state.clamped());
            // The decimal key never makes a number with two separators.
            const auto tokens = CalcLexer::tokenize(state.text);
            // Other tokenizing errors are tolerated here; only invalidNumber is ruled out.
            QVERIFY(tokens || tokens.error().kind != CalcError::Kind::invalidNumber);
            check(state.text);
        }
    }
}

QTEST_GUILESS_MAIN(tst_CalculatorFuzz)
#include "tst_CalculatorFuzz.moc"
