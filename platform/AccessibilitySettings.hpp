#pragma once

// The desktop's accessibility wishes that change how Orvi draws: fewer animations and no
// translucency.

#include <functional>

namespace orvi {

class AccessibilitySettings {
public:
    virtual ~AccessibilitySettings() = default;
    virtual bool reduceMotion() const = 0;
    virtual bool reduceTransparency() const = 0;

    // Called on the main thread after either setting changed.
    std::function<void()> onChange;
};

} // namespace orvi
