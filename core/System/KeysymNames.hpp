#pragma once

// The X keysym names of the keys Orvi's shortcuts may use, as desktops read them in their own
// shortcut settings (GNOME's accelerators, sway's bindsym lines): "space", "v", "Page_Down".

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace orvi::KeysymNames {

// The keysym name of `key`: letters in lower case, digits, F1 … F35 and the named keys; none for a key
// without a name here.
std::optional<QString> name(Qt::Key key);

// How a desktop writes the modifiers before a key: "<Control>" or "Ctrl+".
struct ModifierNames {
    QLatin1StringView control, alt, shift, super;
};
// The combination as that desktop writes it: the held modifiers in the order Ctrl, Alt, Shift, Super,
// then the key's name; none for a key without a name here.
std::optional<QString> combination(QKeyCombination combination, const ModifierNames &names);

} // namespace orvi::KeysymNames
