#pragma once

// The screens: what each one is (identity) and where (frames in Orvi's global coordinates: origin
// at the bottom-left of the primary screen, y up), and a notice when any of that changes.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/ScreenKeys.hpp"

#include "platform/Subscription.hpp"

#include <QList>
#include <functional>

namespace orvi {

struct ScreenInfo {
    ScreenIdentityFields identity;
    Rect frame;
    Rect visibleFrame;
    // Height hidden by a camera housing at the top; no Linux screen reports one.
    double safeAreaTop = 0;
    double devicePixelRatio = 1;
    friend bool operator==(const ScreenInfo &, const ScreenInfo &) = default;
};

class Screens {
public:
    virtual ~Screens() = default;
    // The primary screen first, then the others in the system's order.
    virtual QList<ScreenInfo> screens() const = 0;
    // Called on the main thread after screens were added, removed, moved or resized.
    std::function<void()> onChange;
    // The same notice, for any number of further observers.
    Notifier<> changes;

protected:
    void notifyChange()
    {
        if (onChange)
            onChange();
        changes.notify();
    }
};

} // namespace orvi
