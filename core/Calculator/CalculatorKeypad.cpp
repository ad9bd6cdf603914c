/*
 * Applies keypad keys to a CalcEditState, always working on a clamped copy. Every change to the
 * text goes through replaced, which rebuilds the text, puts the caret in place, empties the
 * selection and replaces lone surrogates. Backspace deletes the selection or one character. The
 * decimal key inserts "," or "0," unless the number at the caret already has a separator. Equals
 * only reports a confirmation.
 */
#include "core/Calculator/CalculatorKeypad.hpp"
#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

// An edit may split a surrogate pair; the halves left alone become U+FFFD, unit for unit.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A well-formed high-low pair is skipped whole. Any other surrogate unit is replaced,
        // whether it is a high unit not followed by a low one or a low unit on its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

CalcEditState replaced(
    const CalcEditState &state, qsizetype from, qsizetype length, const QString &text, int caret)
{
    QString out = state.text;
    out.replace(from, length, text);
    return CalcEditState {withoutLoneSurrogates(out), caret, 0};
}

CalcEditState backspace(const CalcEditState &state)
{
    if (state.selectionLength > 0)
        return replaced(state, state.selectionLocation, state.selectionLength, {}, state.selectionLocation);
    const int caret = state.selectionLocation;
    if (caret == 0)
        return state;
    // Before a complete pair, both units go, so no half is left behind.
    const bool pair
        = caret >= 2 && state.text[caret - 1].isLowSurrogate() && state.text[caret - 2].isHighSurrogate();
    const int count = pair ? 2 : 1;
    return replaced(state, caret - count, count, {}, caret - count);
}

// The decimal key never types a second separator into one number: it looks back from the
// selection's start and on from its end along the digits of the number there.
CalcEditState decimal(const CalcEditState &state)
{
    const QString &text = state.text;
    const qsizetype start = state.selectionLocation;
    qsizetype after = start + state.selectionLength;
    // This step skips the digits after the selection. For example, with "12,5" and the caret after
    // "1", it reaches "," and nothing is typed.
    while (after < text.size() && NumberText::isAsciiDigit(text[after]))
        ++after;
    if (after < text.size() && isSeparator(text[after]))
        return state;

    // At the start or after a non-digit, "0," is typed, so "3+" becomes "3+0,".
    if (start == 0)
        return CalculatorKeypad::insert(u"0,"_s, state);
    const QChar before = text[start - 1];
    if (isSeparator(before))
        return state;
    if (!NumberText::isAsciiDigit(before))
        return CalculatorKeypad::insert(u"0,"_s, state);
    // This step walks back over the digits before the caret. For example, "3,14" with the caret at
    // the end finds "," before the digits and leaves the text unchanged.
    qsizetype runStart = start - 1;
    while (runStart > 0 && NumberText::isAsciiDigit(text[runStart - 1]))
        --runStart;
    if (runStart > 0 && isSeparator(text[runStart - 1]))
        return state;
    return CalculatorKeypad::insert(u","_s, state);
}
} // namespace

CalcEditState CalculatorKeypad::insert(const QString &text, const CalcEditState &state)
{
    const CalcEditState s = state.clamped();
    // The caret goes to the selection's start plus the inserted length.
    return replaced(s, s.selectionLocation, s.selectionLength, text, s.selectionLocation + int(text.size()));
}

CalcKeyResult CalculatorKeypad::apply(const CalcKey &key, const CalcEditState &state)
{
    const CalcEditState s = state.clamped();
    switch (key.kind) {
    case CalcKey::Kind::decimal:
        return {decimal(s), false};
    case CalcKey::Kind::clear:
        return {CalcEditState {}, false};
    case CalcKey::Kind::backspace:
        return {backspace(s), false};
    case CalcKey::Kind::equals:
        return {s, true};
    default:
        // A key with no insertion inserts an empty string, which still deletes the selection.
        return {insert(key.insertion().value_or(QString()), s), false};
    }
}

} // namespace orvi
