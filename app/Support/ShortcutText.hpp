#pragma once

// A key combination as the settings show it: the modifiers in a fixed order, Ctrl, Alt, Shift and
// Super, then the key, joined by "+" ("Ctrl+Alt+Super+Espaço").

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace orvi::ShortcutText {

QString describe(QKeyCombination combination);
// "Nenhum" when no combination is set.
QString describe(const std::optional<QKeyCombination> &combination);
// A key that is only a modifier (Shift, Ctrl, Alt, Super, AltGr) and cannot be a shortcut alone.
bool isModifierKey(Qt::Key key);

} // namespace orvi::ShortcutText
