#include "core/Calculator/CalculatorKeypadPreference.hpp"

namespace orvi {

bool CalculatorKeypadPreference::isVisible(const UserDefaults &defaults)
{
    // With no stored value the keypad shows, since the default is true.
    if (!defaults.contains(showKeypadKey))
        return showKeypadDefault;
    return defaults.boolValue(showKeypadKey);
}

} // namespace orvi
