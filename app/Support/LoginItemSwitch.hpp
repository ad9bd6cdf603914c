#pragma once

// Switching "open at login" on and off for the settings window: the text to show the user when
// something needs their attention, or nothing.

#include <QString>
#include <optional>

namespace orvi {

class LoginItem;

namespace LoginItemSwitch {
std::optional<QString> setEnabled(LoginItem &item, bool enabled);
} // namespace LoginItemSwitch

} // namespace orvi
