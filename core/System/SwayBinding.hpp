#pragma once

// The line of sway's configuration that hands a shortcut to sway, which sees its keys over every
// window (an X11 grab sees them only while an X11 window has the keyboard): sway runs the command.

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace orvi::SwayBinding {

// "bindsym Ctrl+Alt+Mod4+space exec orvi --toggle": the modifiers as sway names them, in the order
// Ctrl, Alt, Shift, Mod4, then the key's keysym name and `command`. None for a key without a name
// here.
std::optional<QString> line(QKeyCombination combination, const QString &command);

} // namespace orvi::SwayBinding
