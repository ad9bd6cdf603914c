#pragma once

// A module's first switch on or off, applied a moment later instead of at once: at launch it lets
// the pill draw its first frame before slow work (a keyring read, helper processes). Later switches
// before then only change what it applies; switches after it apply at once.

#include "platform/MainQueue.hpp"

#include <functional>
#include <memory>

namespace orvi {

class FirstSwitchDeferral {
public:
    // `apply` runs with the switch's state; it must stay valid while this object lives.
    explicit FirstSwitchDeferral(std::function<void(bool)> apply)
        : m_apply(std::move(apply))
    {
    }

    void defer(MainQueue &queue, double seconds)
    {
        m_queue = &queue;
        m_delay = seconds;
    }

    void set(bool active)
    {
        m_wanted = active;
        if (!m_queue) {
            m_apply(active);
            return;
        }
        if (m_pending)
            return;
        m_pending = true;
        m_queue->after(m_delay, [this, alive = std::weak_ptr<bool>(m_alive)] {
            // Gone with its owner: nothing to apply.
            if (alive.expired())
                return;
            m_queue = nullptr;
            m_pending = false;
            m_apply(m_wanted);
        });
    }

private:
    std::function<void(bool)> m_apply;
    MainQueue *m_queue = nullptr;
    double m_delay = 0;
    bool m_pending = false;
    bool m_wanted = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvi
