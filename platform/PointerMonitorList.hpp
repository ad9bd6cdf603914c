#pragma once

// The pointer monitors an EventMonitors adapter holds: each with its scope and the kinds it wants.
// Adapters deliver events here and read wantedKinds() to listen to no more than needed.

#include "platform/EventMonitors.hpp"

#include <memory>
#include <vector>

namespace orvi {

class PointerMonitorList {
public:
    enum class Scope { global, local };

    [[nodiscard]] Subscription add(Scope scope, PointerEventKinds kinds, EventMonitors::Handler handler)
    {
        const quint64 id = ++m_state->nextId;
        m_state->monitors.push_back({id, scope, kinds, std::move(handler)});
        changed(*m_state);
        return Subscription([weak = std::weak_ptr(m_state), id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->monitors, [id](const Monitor &m) { return m.id == id; });
                changed(*state);
            }
        });
    }

    // Hands the event to every monitor of that scope that wants its kind; a monitor removed by an
    // earlier handler is skipped.
    void deliver(Scope scope, const PointerEvent &event) const
    {
        const auto snapshot = m_state->monitors;
        for (const Monitor &monitor : snapshot) {
            if (monitor.scope != scope || !monitor.kinds.testFlag(event.kind))
                continue;
            const bool live = std::ranges::any_of(
                m_state->monitors, [&](const Monitor &m) { return m.id == monitor.id; });
            if (live)
                monitor.handler(event);
        }
    }

    PointerEventKinds wantedKinds() const
    {
        PointerEventKinds kinds;
        for (const Monitor &monitor : m_state->monitors)
            kinds |= monitor.kinds;
        return kinds;
    }

    int count(Scope scope) const
    {
        return static_cast<int>(
            std::ranges::count_if(m_state->monitors, [scope](const Monitor &m) { return m.scope == scope; }));
    }

    // Called after a monitor is added or removed.
    void setOnChange(std::function<void()> fn) { m_state->onChange = std::move(fn); }

private:
    struct Monitor {
        quint64 id;
        Scope scope;
        PointerEventKinds kinds;
        EventMonitors::Handler handler;
    };
    struct State {
        std::vector<Monitor> monitors;
        quint64 nextId = 0;
        std::function<void()> onChange;
    };
    static void changed(const State &state)
    {
        if (state.onChange)
            state.onChange();
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace orvi
