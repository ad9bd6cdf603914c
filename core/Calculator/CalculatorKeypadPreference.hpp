#pragma once

// The stored switch that shows or hides the calculator's keypad.

#include "core/Settings/UserDefaults.hpp"

#include <QString>

namespace orvi::CalculatorKeypadPreference {

inline const QString showKeypadKey = QStringLiteral("orvi.calculator.showKeypad");
inline constexpr bool showKeypadDefault = true;

// The stored Boolean, or the default when nothing is stored.
bool isVisible(const UserDefaults &defaults);

} // namespace orvi::CalculatorKeypadPreference
