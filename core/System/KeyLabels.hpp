#pragma once

// How Orvi writes keys: the one table from the original keyboard's modifiers to this one's
// (Command is Ctrl, Option is Alt, Control is Super), written out and joined by "+".

#include <QString>

namespace orvi {

struct ShortcutModifiers {
    enum Flag : int { control = 1, option = 2, shift = 4, command = 8 };
    int rawValue = 0;

    bool contains(Flag flag) const { return (rawValue & flag) != 0; }
    friend bool operator==(const ShortcutModifiers &, const ShortcutModifiers &) = default;
};

namespace KeyLabels {
// "Ctrl+Alt+Shift+Super+" order; empty without modifiers.
QString modifiers(ShortcutModifiers modifiers);
// The modifiers, then the key: "Ctrl+1", "Ctrl+Alt+Super+Espaço".
QString combination(ShortcutModifiers modifiers, const QString &key);
// The key names the texts use.
inline const QString space = QStringLiteral("Espaço");
} // namespace KeyLabels

} // namespace orvi
