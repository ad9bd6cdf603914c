#pragma once

// Motion reduced, as for a person who asked for it, for as long as the object lives: the views jump
// to their end states, so a test reads them without waiting on animations.

#include "app/Support/OrviAccessibility.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"

namespace orvi::test {

class ReducedMotion {
public:
    ReducedMotion()
    {
        m_settings.setReduceMotion(true);
        OrviAccessibility::shared()->follow(&m_settings);
    }
    ~ReducedMotion() { OrviAccessibility::shared()->follow(nullptr); }
    ReducedMotion(const ReducedMotion &) = delete;
    ReducedMotion &operator=(const ReducedMotion &) = delete;

private:
    SimAccessibilitySettings m_settings;
};

} // namespace orvi::test
