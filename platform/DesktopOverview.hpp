#pragma once

// Whether the desktop shows its overview of all windows (GNOME Shell's Activities overview, KWin's
// Overview and window view), where the desktop tells it. Main thread only.

#include "platform/Subscription.hpp"

#include <QString>
#include <optional>

namespace orvi {

class DesktopOverview {
public:
    virtual ~DesktopOverview() = default;

    // The desktop that answers ("GNOME Shell", "KWin"); empty while none does.
    virtual QString source() const = 0;
    // What the desktop last told; none while no desktop answers.
    virtual std::optional<bool> isShown() const = 0;
    // Whether a change is learnt only by asking again (refresh): false where the desktop announces its
    // changes, and while no desktop answers (one that starts later raises onChanged).
    virtual bool needsAsking() const = 0;
    // Asks again where the desktop announces no changes; an answer that differs raises onChanged.
    virtual void refresh() = 0;

    // Called when the state or its source changes.
    [[nodiscard]] Subscription onChanged(std::function<void()> fn)
    {
        return m_changed.subscribe(std::move(fn));
    }

protected:
    Notifier<> m_changed;
};

} // namespace orvi
