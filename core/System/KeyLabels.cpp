/*
 * Writes modifier sets and key combinations as the labels Orvi shows, reading one fixed table in
 * order.
 */
#include "core/System/KeyLabels.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct Row {
    ShortcutModifiers::Flag flag;
    QStringView label;
};
// Row order sets the written order. For example, rawValue 11 (control|option|command) gives
// "Ctrl+Alt+Super+".
constexpr std::array<Row, 4> kRows {{
    {ShortcutModifiers::command, u"Ctrl"},
    {ShortcutModifiers::option, u"Alt"},
    {ShortcutModifiers::shift, u"Shift"},
    {ShortcutModifiers::control, u"Super"},
}};
} // namespace

QString KeyLabels::modifiers(ShortcutModifiers modifiers)
{
    QString out;
    // Each modifier present adds its label and a "+", so a key joins directly after it.
    for (const Row &row : kRows)
        if (modifiers.contains(row.flag))
            out += row.label.toString() + u'+';
    return out;
}

QString KeyLabels::combination(ShortcutModifiers modifiers, const QString &key)
{
    return KeyLabels::modifiers(modifiers) + key;
}

} // namespace orvi
