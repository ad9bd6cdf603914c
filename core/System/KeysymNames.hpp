#pragma once

// The X keysym names of the keys Orvi's shortcuts may use, as desktops read them in their own
// shortcut settings (GNOME's accelerators, sway's bindsym lines): "space", "v", "Page_Down".

#include <QString>
#include <optional>

namespace orvi::KeysymNames {

// The keysym name of `key`: letters in lower case, digits, F1 … F35 and the named keys; none for a key
// without a name here.
std::optional<QString> name(Qt::Key key);

} // namespace orvi::KeysymNames
