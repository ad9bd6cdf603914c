/*
 * Tests the keypad editing model and the pieces around it: CalculatorKeypad::apply and insert on a
 * CalcEditState, key labels and spoken names, the fixed key grid, the height plan, the copy
 * decision, and the stored keypad preference. Edit states are written in a small marked notation
 * that stateOf parses and marked prints, so each data row reads as the text before and after one
 * key press. apply returns the new state together with a confirms flag. The equals test shows that
 * flag set, and the keys table expects it clear for every row.
 */
#include "core/Calculator/CalcCopyPlan.hpp"
#include "core/Calculator/CalcLexer.hpp"
#include "core/Calculator/CalculatorKeypad.hpp"
#include "core/Calculator/CalculatorKeypadLayout.hpp"
#include "core/Calculator/CalculatorKeypadPreference.hpp"
#include "core/Calculator/CalculatorLayoutMetrics.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>

#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using K = CalcKey::Kind;

// "1|2" is a caret at 1; "1[23]" selects "23".
CalcEditState stateOf(const QString &marked)
{
    QString text = marked;
    const qsizetype caret = text.indexOf(u'|');
    // A caret mark takes precedence. When '|' is present, any brackets are left in the text as
    // ordinary characters.
    if (caret >= 0) {
        text.remove(caret, 1);
        return CalcEditState {text, int(caret), 0};
    }
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    if (open >= 0 && close > open) {
        // The closing bracket is removed first so that the opening bracket's index is still valid.
        // The length subtracts one for the removed '['; for "1[23]", open is 1 and close is 4,
        // giving length 2.
        text.remove(close, 1);
        text.remove(open, 1);
        return CalcEditState {text, int(open), int(close - open - 1)};
    }
    // Text with no marks puts the caret at the end.
    return CalcEditState::atEnd(text);
}

QString marked(const CalcEditState &state)
{
    QString text = state.text;
    if (state.selectionLength == 0)
        return text.insert(state.selectionLocation, u'|');
    // ']' is inserted before '[' because inserting '[' first would shift the end position by one.
    text.insert(state.selectionLocation + state.selectionLength, u']');
    return text.insert(state.selectionLocation, u'[');
}
} // namespace

// Registers CalcKey so it can be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(orvi::CalcKey)

class tst_CalculatorKeypad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void selectionBeyondTheTextIsClamped();
    void equalsConfirmsWithoutEditing();
    void decimalKeepsEveryNumberValid_data();
    void decimalKeepsEveryNumberValid();
    void backspaceRemovesSurrogatePairs();
    void insertReplacesSplitSurrogates();
    void keyProperties();
    void layout();
    void plan_data();
    void plan();
    void copyPlan();
    void keypadPreference();
};

void tst_CalculatorKeypad::keys_data()
{
    QTest::addColumn<CalcKey>("key");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("digit at the end") << CalcKey::digitKey(5) << u"12|"_s << u"125|"_s;
    QTest::newRow("add in the middle") << CalcKey::of(K::add) << u"1|2"_s << u"1+|2"_s;
    QTest::newRow("subtract types the minus sign") << CalcKey::of(K::subtract) << u"3|"_s << u"3−|"_s;
    QTest::newRow("multiply") << CalcKey::of(K::multiply) << u"3|"_s << u"3×|"_s;
    QTest::newRow("divide") << CalcKey::of(K::divide) << u"3|"_s << u"3÷|"_s;
    QTest::newRow("percent") << CalcKey::of(K::percent) << u"3|"_s << u"3%|"_s;
    QTest::newRow("parentheses") << CalcKey::of(K::openParen) << u"|"_s << u"(|"_s;
    QTest::newRow("close parenthesis replaces selection")
        << CalcKey::of(K::closeParen) << u"(2[+3]"_s << u"(2)|"_s;
    // With no number before the caret, the decimal key types a leading zero.
    QTest::newRow("decimal on nothing") << CalcKey::of(K::decimal) << u"|"_s << u"0,|"_s;
    QTest::newRow("decimal after digits") << CalcKey::of(K::decimal) << u"12|"_s << u"12,|"_s;
    // The decimal key is refused when the number already has a separator, whether comma or dot,
    // and the state comes back unchanged.
    QTest::newRow("decimal in 1,2") << CalcKey::of(K::decimal) << u"1,2|"_s << u"1,2|"_s;
    QTest::newRow("decimal in 1.2") << CalcKey::of(K::decimal) << u"1.2|"_s << u"1.2|"_s;
    QTest::newRow("decimal after a separator") << CalcKey::of(K::decimal) << u"1,|"_s << u"1,|"_s;
    // An operator, parenthesis or percent sign ends the previous number, so the next decimal
    // starts a new "0,".
    QTest::newRow("decimal after an operator") << CalcKey::of(K::decimal) << u"3+|"_s << u"3+0,|"_s;
    QTest::newRow("decimal after a parenthesis") << CalcKey::of(K::decimal) << u"(|"_s << u"(0,|"_s;
    QTest::newRow("decimal after percent") << CalcKey::of(K::decimal) << u"5%|"_s << u"5%0,|"_s;
    QTest::newRow("decimal replaces a selection") << CalcKey::of(K::decimal) << u"1[23]"_s << u"1,|"_s;
    // When the decimal key is refused, the selection is kept rather than deleted.
    QTest::newRow("decimal keeps a selection when refused")
        << CalcKey::of(K::decimal) << u"1,[23]"_s << u"1,[23]"_s;
    // Only the number around the caret counts. "2|3" gets a comma even though "1,5" earlier
    // already has one.
    QTest::newRow("decimal inside a second number")
        << CalcKey::of(K::decimal) << u"1,5+2|3"_s << u"1,5+2,|3"_s;
    QTest::newRow("backspace") << CalcKey::of(K::backspace) << u"12|"_s << u"1|"_s;
    QTest::newRow("backspace deletes the selection") << CalcKey::of(K::backspace) << u"[12]3"_s << u"|3"_s;
    // Backspace at the start of the text does nothing.
    QTest::newRow("backspace at the start") << CalcKey::of(K::backspace) << u"|12"_s << u"|12"_s;
    QTest::newRow("clear") << CalcKey::of(K::clear) << u"1[2]3"_s << u"|"_s;
}

void tst_CalculatorKeypad::keys()
{
    QFETCH(CalcKey, key);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const CalcKeyResult result = CalculatorKeypad::apply(key, stateOf(before));
    QCOMPARE(marked(result.state), after);
    // None of the keys in this table confirms the expression.
    QVERIFY(!result.confirms);
}

void tst_CalculatorKeypad::selectionBeyondTheTextIsClamped()
{
    // Location 5 and length 3 both lie beyond the two-character text.
    const CalcEditState beyond {u"12"_s, 5, 3};
    // An out-of-range location moves the caret to the end and drops the selection.
    QCOMPARE(beyond.clamped(), CalcEditState::atEnd(u"12"_s));
    // The length is cut back to the text's end: from location 1 in a three-character text, at most
    // 2 characters can be selected.
    QCOMPARE((CalcEditState {u"123"_s, 1, 9}).clamped(), (CalcEditState {u"123"_s, 1, 2}));
    // Negative location and length both become 0.
    QCOMPARE((CalcEditState {u"123"_s, -4, -1}).clamped(), (CalcEditState {u"123"_s, 0, 0}));
    // apply clamps the state before editing, so the digit lands at the end and the backspace
    // removes the last character.
    QCOMPARE(CalculatorKeypad::apply(CalcKey::digitKey(3), beyond).state, CalcEditState::atEnd(u"123"_s));
    QCOMPARE(CalculatorKeypad::apply(CalcKey::of(K::backspace), beyond).state, CalcEditState::atEnd(u"1"_s));
}

void tst_CalculatorKeypad::equalsConfirmsWithoutEditing()
{
    // Equals returns the same text and selection, with confirms set.
    const CalcKeyResult result = CalculatorKeypad::apply(CalcKey::of(K::equals), stateOf(u"1[+]2"_s));
    QCOMPARE(result, (CalcKeyResult {stateOf(u"1[+]2"_s), true}));
    // An out-of-range state is still returned clamped, even though equals does not edit.
    QCOMPARE(CalculatorKeypad::apply(CalcKey::of(K::equals), CalcEditState {u"12"_s, 9, 9}).state,
        CalcEditState::atEnd(u"12"_s));
}

// Wherever the caret or selection stands, no number gets a second separator.
void tst_CalculatorKeypad::decimalKeepsEveryNumberValid_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Wherever the caret sits inside a number that already has a separator, the key is refused.
    QTest::newRow("caret inside 12,5") << u"1|2,5"_s << u"1|2,5"_s;
    QTest::newRow("caret before the separator") << u"12|,5"_s << u"12|,5"_s;
    QTest::newRow("caret after the separator") << u"12,|5"_s << u"12,|5"_s;
    QTest::newRow("caret before a number with a separator") << u"3+|5,2"_s << u"3+|5,2"_s;
    QTest::newRow("caret at the start of 5,2") << u"|5,2"_s << u"|5,2"_s;
    QTest::newRow("caret at the start before a comma") << u"|,5"_s << u"|,5"_s;
    // A dot counts as the number's separator here too, so "12.345" is refused.
    QTest::newRow("thousands dot ahead") << u"1|2.345"_s << u"1|2.345"_s;
    QTest::newRow("selection ending before a separator") << u"1[2],5"_s << u"1[2],5"_s;
    // In a plain number the comma goes in at the caret, even when that splits the digits.
    QTest::newRow("caret inside a plain number") << u"1|25"_s << u"1,|25"_s;
    // At the start of a number, the comma gets a leading zero.
    QTest::newRow("caret at the start of a plain number") << u"|25"_s << u"0,|25"_s;
    QTest::newRow("separator in the next number only") << u"2|+3,5"_s << u"2,|+3,5"_s;
}

void tst_CalculatorKeypad::decimalKeepsEveryNumberValid()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    const CalcKeyResult result = CalculatorKeypad::apply(CalcKey::of(K::decimal), stateOf(before));
    QCOMPARE(marked(result.state), after);
    // A second separator in one number would make it an invalid literal.
    const auto tokens = CalcLexer::tokenize(result.state.text);
    // Each resulting text must tokenize without error.
    QVERIFY(tokens.has_value());
}

void tst_CalculatorKeypad::backspaceRemovesSurrogatePairs()
{
    const QString emoji = u"😀"_s;
    // The emoji is one surrogate pair, two UTF-16 units, so backspace must remove both units
    // together.
    QCOMPARE(emoji.size(), 2);
    const CalcEditState state = CalcEditState::atEnd(u"1"_s + emoji);
    QCOMPARE(CalculatorKeypad::apply(CalcKey::of(K::backspace), state).state, CalcEditState::atEnd(u"1"_s));

    // A lone high surrogate before the caret goes on its own.
    const CalcEditState lone {u"1"_s + emoji.at(0), 2, 0};
    // The high half alone is removed, leaving "1" with the caret after it.
    QCOMPARE(CalculatorKeypad::apply(CalcKey::of(K::backspace), lone).state, CalcEditState::atEnd(u"1"_s));
}

void tst_CalculatorKeypad::insertReplacesSplitSurrogates()
{
    const QString emoji = u"😀"_s;
    // A caret between the two halves: the insertion splits the pair, each half becomes U+FFFD.
    const CalcEditState state {emoji, 1, 0};
    const CalcEditState after = CalculatorKeypad::insert(u"7"_s, state);
    QCOMPARE(after.text, u"\uFFFD7\uFFFD"_s);
    // The caret lands just after the inserted "7", at index 2.
    QCOMPARE(after.selectionLocation, 2);
    // Inserting at the end does not split the pair, so the emoji stays intact.
    QCOMPARE(CalculatorKeypad::insert(u"+"_s, CalcEditState::atEnd(emoji)).text, emoji + u"+"_s);
}

void tst_CalculatorKeypad::keyProperties()
{
    QCOMPARE(CalcKey::digitKey(7).label(), u"7"_s);
    QCOMPARE(CalcKey::digitKey(7).insertion(), u"7"_s);
    QCOMPARE(CalcKey::digitKey(7).accessibilityLabel(), u"7"_s);
    QVERIFY(!CalcKey::digitKey(7).isOperator());

    // Expected properties of each non-digit key. An empty insertion means the key types nothing
    // into the text.
    struct Row {
        K kind;
        QString label;
        std::optional<QString> insertion;
        QString spoken;
        bool isOperator;
    };
    const QList<Row> rows {
        {K::decimal, u","_s, u","_s, u"vírgula"_s, false},
        {K::add, u"+"_s, u"+"_s, u"mais"_s, true},
        {K::subtract, u"−"_s, u"−"_s, u"menos"_s, true},
        {K::multiply, u"×"_s, u"×"_s, u"vezes"_s, true},
        {K::divide, u"÷"_s, u"÷"_s, u"dividido por"_s, true},
        {K::percent, u"%"_s, u"%"_s, u"por cento"_s, false},
        {K::openParen, u"("_s, u"("_s, u"abre parênteses"_s, false},
        {K::closeParen, u")"_s, u")"_s, u"fecha parênteses"_s, false},
        {K::clear, u"C"_s, std::nullopt, u"limpar tudo"_s, false},
        {K::backspace, u"⌫"_s, std::nullopt, u"apagar"_s, false},
        {K::equals, u"="_s, std::nullopt, u"igual"_s, false},
    };
    for (const Row &row : rows) {
        const CalcKey key = CalcKey::of(row.kind);
        QCOMPARE(key.label(), row.label);
        QCOMPARE(key.insertion(), row.insertion);
        QCOMPARE(key.accessibilityLabel(), row.spoken);
        QCOMPARE(key.isOperator(), row.isOperator);
    }
    // Equal keys must hash equally so that CalcKey works as a hash key.
    QCOMPARE(qHash(CalcKey::digitKey(1)), qHash(CalcKey::digitKey(1)));
    QVERIFY(CalcKey::digitKey(1) != CalcKey::digitKey(2));
}

void tst_CalculatorKeypad::layout()
{
    QStringList labels;
    // Each row is printed as space-separated labels, and a cell wider than one column gets "*" and
    // its span.
    for (const auto &row : CalculatorKeypadLayout::rows()) {
        QStringList cells;
        int columns = 0;
        for (const CalcKeyCell &cell : row) {
            cells.append(
                cell.span == 1 ? cell.key.label() : cell.key.label() + u'*' + QString::number(cell.span));
            columns += cell.span;
        }
        // Every row must fill exactly the layout's column count.
        QCOMPARE(columns, CalculatorKeypadLayout::columns);
        labels.append(cells.join(u' '));
    }
    // The last row, "0*3 + =*2", spans 3 + 1 + 2 = 6 columns, the same as the six single cells in
    // each other row.
    QCOMPARE(labels, (QStringList {u"7 8 9 ÷ ( )"_s, u"4 5 6 × % C"_s, u"1 2 3 − , ⌫"_s, u"0*3 + =*2"_s}));
}

void tst_CalculatorKeypad::plan_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("shows");
    QTest::addColumn<double>("keyHeight");
    // Heights 250 and 200 give 32 and 22.25. The larger one is capped, and between 199 and 200
    // each point of height adds a quarter point of key height.
    QTest::newRow("tall: capped") << 250.0 << true << true << 32.0;
    QTest::newRow("200") << 200.0 << true << true << 22.25;
    QTest::newRow("199: exactly the minimum") << 199.0 << true << true << 22.0;
    // One point below the height that gives the 22 minimum, the keypad is hidden and the key
    // height is 0.
    QTest::newRow("198: too short") << 198.0 << true << false << 0.0;
    QTest::newRow("not wanted") << 1000.0 << false << false << 0.0;
    // Non-finite heights hide the keypad.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << true << false << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << true << false << 0.0;
}

void tst_CalculatorKeypad::plan()
{
    QFETCH(double, height);
    QFETCH(bool, wanted);
    QFETCH(bool, shows);
    QFETCH(double, keyHeight);
    QCOMPARE(
        CalculatorLayoutMetrics::plan(height, wanted), (CalculatorLayoutMetrics::Plan {shows, keyHeight}));
}

void tst_CalculatorKeypad::copyPlan()
{
    using Kind = CalcCopyPlan::Kind;
    // A non-zero first argument chooses the selection and carries no text. Otherwise the result
    // text is copied, and a missing or empty result means there is nothing to copy.
    QCOMPARE(CalcCopyPlan::decide(3, u"51"_s), (CalcCopyPlan {Kind::selection, {}}));
    QCOMPARE(CalcCopyPlan::decide(0, u"51"_s), (CalcCopyPlan {Kind::result, u"51"_s}));
    QCOMPARE(CalcCopyPlan::decide(0, std::nullopt), (CalcCopyPlan {Kind::nothing, {}}));
    QCOMPARE(CalcCopyPlan::decide(0, u""_s), (CalcCopyPlan {Kind::nothing, {}}));
}

void tst_CalculatorKeypad::keypadPreference()
{
    MemoryUserDefaults defaults;
    QCOMPARE(CalculatorKeypadPreference::showKeypadKey, u"orvi.calculator.showKeypad"_s);
    // A preference that was never stored counts as visible.
    QVERIFY(CalculatorKeypadPreference::isVisible(defaults));
    defaults.setBool(CalculatorKeypadPreference::showKeypadKey, false);
    QVERIFY(!CalculatorKeypadPreference::isVisible(defaults));
    defaults.setBool(CalculatorKeypadPreference::showKeypadKey, true);
    QVERIFY(CalculatorKeypadPreference::isVisible(defaults));
}

QTEST_GUILESS_MAIN(tst_CalculatorKeypad)
#include "tst_CalculatorKeypad.moc"
