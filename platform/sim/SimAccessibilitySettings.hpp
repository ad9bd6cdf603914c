/*
 * Two accessibility flags a test flips by hand; a setter calls the inherited onChange, when set,
 * only if the value really changes.
 */
#pragma once

// Accessibility settings a test sets by hand.

#include "platform/AccessibilitySettings.hpp"

namespace orvi {

class SimAccessibilitySettings final : public AccessibilitySettings {
public:
    bool reduceMotion() const override { return m_reduceMotion; }
    bool reduceTransparency() const override { return m_reduceTransparency; }

    void setReduceMotion(bool on) { change(m_reduceMotion, on); }
    void setReduceTransparency(bool on) { change(m_reduceTransparency, on); }

private:
    // Setting a flag to its current value does nothing, so observers hear only real changes.
    void change(bool &field, bool on)
    {
        if (field == on)
            return;
        field = on;
        if (onChange)
            onChange();
    }

    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
};

} // namespace orvi
