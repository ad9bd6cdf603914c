/*
 * Classifies a key press in the panel and converts edit actions to and from their raw strings.
 * decide() checks Escape, then the arrows, then Command-digit tab switching, and only then the
 * edit shortcuts. The edit shortcuts come from action() and are used only while a text editor has
 * focus. The raw-string helpers delegate to one enum table.
 */
#include "core/Shell/OrviEditShortcut.hpp"

#include "core/Text/EnumTable.hpp"

#include <charconv>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr auto actionTable = enumTable<OrviEditAction>({
    {OrviEditAction::selectAll, u"selectAll"},
    {OrviEditAction::copy, u"copy"},
    {OrviEditAction::cut, u"cut"},
    {OrviEditAction::paste, u"paste"},
    {OrviEditAction::pasteAsPlainText, u"pasteAsPlainText"},
    {OrviEditAction::undo, u"undo"},
    {OrviEditAction::redo, u"redo"},
});

// A decimal integer with an optional sign and nothing else around it.
std::optional<qint64> decimalInteger(const QString &text)
{
    // The text must be non-empty, and the size check compares the character count with the Latin-1
    // byte count.
    QByteArray bytes = text.toLatin1();
    if (text.size() != bytes.size() || bytes.isEmpty())
        return std::nullopt;
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    bool negative = false;
    if (*begin == '+' || *begin == '-') {
        negative = *begin == '-';
        ++begin;
    }
    // A digit must follow the optional sign, so "+", "+-1" and " 1" are rejected; from_chars then
    // has to consume everything, so "1a" fails too. E.g. "+3" gives 3.
    if (begin == end || *begin < '0' || *begin > '9')
        return std::nullopt;
    qint64 value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return negative ? -value : value;
}

// True only when none of the four modifier flags is set.
bool hasNoModifier(const OrviKeyInput &input)
{
    return !input.command && !input.shift && !input.option && !input.control;
}
} // namespace

const QList<OrviEditAction> &OrviEditActions::allCases()
{
    // Computed once from the table and then returned by reference.
    static const QList<OrviEditAction> cases = actionTable.allCases();
    return cases;
}

QString OrviEditActions::rawValue(OrviEditAction action)
{
    return actionTable.rawValue(action);
}

std::optional<OrviEditAction> OrviEditActions::fromRaw(const QString &raw)
{
    return actionTable.fromRaw(raw);
}

OrviKeyDecision OrviEditShortcut::decide(const OrviKeyInput &input, bool textEditorHasFocus)
{
    switch (input.key.kind) {
    // Escape is reported whatever modifiers are held.
    case OrviKeyKind::Kind::escape:
        return OrviKeyDecision::escape();
    case OrviKeyKind::Kind::leftArrow:
    case OrviKeyKind::Kind::rightArrow:
        // Bare arrows step tabs only outside a text editor; otherwise the arrow goes on to the
        // editor.
        if (hasNoModifier(input) && !textEditorHasFocus)
            return OrviKeyDecision::tabStep(input.key.kind == OrviKeyKind::Kind::rightArrow);
        return OrviKeyDecision::pass();
    case OrviKeyKind::Kind::character: {
        const bool commandAlone = input.command && !input.shift && !input.option && !input.control;
        // Checked before the focus test, so Command-3 gives tabDigit(3) even inside a text field;
        // Command-0 or Command-10 falls through to the edit mapping, which has no digits, and
        // passes.
        if (commandAlone) {
            const auto n = decimalInteger(input.key.characters);
            if (n && *n >= 1 && *n <= 9)
                return OrviKeyDecision::tabDigit(static_cast<int>(*n));
        }
        if (textEditorHasFocus) {
            if (const auto a = action(input))
                return OrviKeyDecision::edit(*a);
        }
        return OrviKeyDecision::pass();
    }
    case OrviKeyKind::Kind::other:
        break;
    }
    return OrviKeyDecision::pass();
}

std::optional<OrviEditAction> OrviEditShortcut::action(const OrviKeyInput &input)
{
    // Control, a missing Command or a non-character key never maps to an edit action.
    if (!input.command || input.control || input.key.kind != OrviKeyKind::Kind::character)
        return std::nullopt;
    // Lowercasing lets a Shift press that reports "Z" still match "z".
    const QString c = input.key.characters.toLower();
    // With Option held only Shift-Option-V maps, to the plain-text paste.
    if (input.option) {
        if (c == u"v"_s && input.shift)
            return OrviEditAction::pasteAsPlainText;
        return std::nullopt;
    }
    if (c == u"z"_s)
        return input.shift ? OrviEditAction::redo : OrviEditAction::undo;
    // Shift is allowed only with "z" (redo) and the Option paste above, so e.g. Command-Shift-C is
    // not copy.
    if (input.shift)
        return std::nullopt;
    if (c == u"a"_s)
        return OrviEditAction::selectAll;
    if (c == u"c"_s)
        return OrviEditAction::copy;
    if (c == u"x"_s)
        return OrviEditAction::cut;
    if (c == u"v"_s)
        return OrviEditAction::paste;
    return std::nullopt;
}

} // namespace orvi
