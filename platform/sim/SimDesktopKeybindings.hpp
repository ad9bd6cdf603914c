#pragma once

// A desktop shortcut service in memory: Orvi's binding as the desktop holds it, a failure the test
// sets, and answers that wait until the test runs them.

#include "platform/DesktopKeybindings.hpp"

#include <QList>

namespace orvi {

class SimDesktopKeybindings final : public DesktopKeybindings {
public:
    void write(const DesktopKeybinding &binding,
        std::function<void(std::expected<void, DesktopKeybindingError>)> done) override
    {
        writes.append(binding);
        m_pending.append([this, binding, done = std::move(done)] {
            if (failure)
                return done(std::unexpected(*failure));
            stored = binding;
            done({});
        });
    }
    void read(
        std::function<void(std::expected<std::optional<DesktopKeybinding>, DesktopKeybindingError>)> done)
        override
    {
        ++reads;
        m_pending.append([this, done = std::move(done)] {
            if (failure)
                return done(std::unexpected(*failure));
            done(stored);
        });
    }

    // Runs the answers waiting, in order, and those they ask for; false when none waited.
    bool answer()
    {
        if (m_pending.isEmpty())
            return false;
        while (!m_pending.isEmpty())
            m_pending.takeFirst()();
        return true;
    }

    std::optional<DesktopKeybinding> stored;
    std::optional<DesktopKeybindingError> failure;
    QList<DesktopKeybinding> writes;
    int reads = 0;

private:
    QList<std::function<void()>> m_pending;
};

} // namespace orvi
