#include "core/Shell/OrviEditShortcut.hpp"

#include <array>
#include <charconv>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const std::array<std::pair<OrviEditAction, QString>, 7> &actionTable()
{
    static const std::array<std::pair<OrviEditAction, QString>, 7> table {{
        {OrviEditAction::selectAll, u"selectAll"_s},
        {OrviEditAction::copy, u"copy"_s},
        {OrviEditAction::cut, u"cut"_s},
        {OrviEditAction::paste, u"paste"_s},
        {OrviEditAction::pasteAsPlainText, u"pasteAsPlainText"_s},
        {OrviEditAction::undo, u"undo"_s},
        {OrviEditAction::redo, u"redo"_s},
    }};
    return table;
}

// A decimal integer with an optional sign and nothing else around it.
std::optional<qint64> decimalInteger(const QString &text)
{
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
    if (begin == end || *begin < '0' || *begin > '9')
        return std::nullopt;
    qint64 value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return negative ? -value : value;
}

bool hasNoModifier(const OrviKeyInput &input)
{
    return !input.command && !input.shift && !input.option && !input.control;
}
} // namespace

const QList<OrviEditAction> &OrviEditActions::allCases()
{
    static const QList<OrviEditAction> cases = [] {
        QList<OrviEditAction> list;
        for (const auto &entry : actionTable())
            list.append(entry.first);
        return list;
    }();
    return cases;
}

QString OrviEditActions::rawValue(OrviEditAction action)
{
    for (const auto &[a, raw] : actionTable())
        if (a == action)
            return raw;
    return {};
}

std::optional<OrviEditAction> OrviEditActions::fromRaw(const QString &raw)
{
    for (const auto &[a, text] : actionTable())
        if (text == raw)
            return a;
    return std::nullopt;
}

OrviKeyDecision OrviEditShortcut::decide(const OrviKeyInput &input, bool textEditorHasFocus)
{
    switch (input.key.kind) {
    case OrviKeyKind::Kind::escape:
        return OrviKeyDecision::escape();
    case OrviKeyKind::Kind::leftArrow:
    case OrviKeyKind::Kind::rightArrow:
        if (hasNoModifier(input) && !textEditorHasFocus)
            return OrviKeyDecision::tabStep(input.key.kind == OrviKeyKind::Kind::rightArrow);
        return OrviKeyDecision::pass();
    case OrviKeyKind::Kind::character: {
        const bool commandAlone = input.command && !input.shift && !input.option && !input.control;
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
    if (!input.command || input.control || input.key.kind != OrviKeyKind::Kind::character)
        return std::nullopt;
    const QString c = input.key.characters.toLower();
    if (input.option) {
        if (c == u"v"_s && input.shift)
            return OrviEditAction::pasteAsPlainText;
        return std::nullopt;
    }
    if (c == u"z"_s)
        return input.shift ? OrviEditAction::redo : OrviEditAction::undo;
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
