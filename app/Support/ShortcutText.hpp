#pragma once

// A key combination as the settings show it: the modifiers in a fixed order, Ctrl, Alt, Shift and
// Super, then the key, joined by "+" ("Ctrl+Alt+Super+Espaço").

#include "platform/DesktopShortcuts.hpp"

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace orvi::ShortcutText {

QString describe(QKeyCombination combination);
// "Nenhum" when no combination is set.
QString describe(const std::optional<QKeyCombination> &combination);
// A desktop's keys: the chords of a sequence joined by ", ", the sequences by " ou "
// ("Ctrl+K, Ctrl+L ou Ctrl+Alt+O"); "Nenhum" for none.
QString describe(const DesktopKeys &keys);

// What one key press means to a shortcut recorder: a modifier alone waits for the key, Esc alone
// cancels, Backspace or Delete alone clears the shortcut, anything else is the new combination
// (keypad and other flags dropped).
struct RecordedPress {
    enum Kind { waiting, cancelled, cleared, combination };
    Kind kind = waiting;
    QKeyCombination keys = {};
};
RecordedPress readPress(int key, int modifiers);

} // namespace orvi::ShortcutText
