/*
 * Reads and writes the keypad switch in the user defaults under the preference's key.
 */
#include "app/Calculator/CalculatorKeypadSetting.hpp"

#include "core/Calculator/CalculatorKeypadPreference.hpp"

namespace orvi {

CalculatorKeypadSetting::CalculatorKeypadSetting(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

bool CalculatorKeypadSetting::showKeypad() const
{
    return CalculatorKeypadPreference::isVisible(m_defaults);
}

void CalculatorKeypadSetting::setShowKeypad(bool show)
{
    // Setting the value it already has writes nothing and emits no signal.
    if (show == showKeypad())
        return;
    m_defaults.setBool(CalculatorKeypadPreference::showKeypadKey, show);
    Q_EMIT showKeypadChanged();
}

} // namespace orvi
