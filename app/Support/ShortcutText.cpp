/*
 * Turns key combinations into the text the settings show, and reads a recorder's key press into
 * what it means. Modifiers are named by walking a fixed table in order, so the text never depends
 * on which modifier was pressed first. A few keys get a name of their own here; any other key
 * takes Qt's portable text.
 */
#include "app/Support/ShortcutText.hpp"
#include "core/System/ModifierKeys.hpp"

#include <QKeySequence>
#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace orvi::ShortcutText {

namespace {
struct ModifierName {
    Qt::KeyboardModifier modifier;
    QString name;
};

const std::array<ModifierName, 4> &modifierNames()
{
    // The order of this table is the order of the modifiers in the text. Keypad and other modifier
    // flags have no entry, so they never appear.
    static const std::array<ModifierName, 4> names {{
        {Qt::ControlModifier, u"Ctrl"_s},
        {Qt::AltModifier, u"Alt"_s},
        {Qt::ShiftModifier, u"Shift"_s},
        {Qt::MetaModifier, u"Super"_s},
    }};
    return names;
}

QString keyName(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Space:
        return u"Espaço"_s;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u"Enter"_s;
    case Qt::Key_Escape:
        return u"Esc"_s;
    case Qt::Key_Left:
        return u"←"_s;
    case Qt::Key_Right:
        return u"→"_s;
    case Qt::Key_Up:
        return u"↑"_s;
    case Qt::Key_Down:
        return u"↓"_s;
    default:
        break;
    }
    // Portable names never follow the process locale.
    return QKeySequence(key).toString(QKeySequence::PortableText);
}
} // namespace

QString describe(QKeyCombination combination)
{
    QStringList parts;
    for (const ModifierName &m : modifierNames())
        if (combination.keyboardModifiers().testFlag(m.modifier))
            parts.append(m.name);
    parts.append(keyName(combination.key()));
    return parts.join(u'+');
}

QString describe(const std::optional<QKeyCombination> &combination)
{
    return combination ? describe(*combination) : u"Nenhum"_s;
}

QString describe(const DesktopKeys &keys)
{
    if (keys.sequences.isEmpty())
        return describe(std::nullopt);
    QStringList sequences;
    for (const QKeySequence &sequence : keys.sequences) {
        QStringList chords;
        // Each chord of a sequence is described alone, so Ctrl+K followed by Ctrl+L becomes
        // "Ctrl+K, Ctrl+L".
        for (int i = 0; i < sequence.count(); ++i)
            chords.append(describe(sequence[i]));
        sequences.append(chords.join(u", "));
    }
    return sequences.join(u" ou ");
}

RecordedPress readPress(int key, int modifiers)
{
    const auto pressed = static_cast<Qt::Key>(key);
    // Only the four named modifiers are kept, so KeypadModifier and the other flags are dropped
    // before any test below.
    const Qt::KeyboardModifiers held = Qt::KeyboardModifiers(modifiers)
        & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    // A modifier pressed alone returns the default kind, waiting, with empty keys.
    if (isModifierKey(pressed))
        return {};
    // Esc, Backspace or Delete with a modifier held falls through and is recorded as a
    // combination, for example Ctrl+Esc.
    if (held == Qt::NoModifier && pressed == Qt::Key_Escape)
        return {RecordedPress::cancelled};
    if (held == Qt::NoModifier && (pressed == Qt::Key_Backspace || pressed == Qt::Key_Delete))
        return {RecordedPress::cleared};
    return {RecordedPress::combination, QKeyCombination(held, pressed)};
}

} // namespace orvi::ShortcutText
