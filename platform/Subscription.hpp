#pragma once

// Observers of a platform notice. A Subscription keeps one callback connected for as long as it
// lives (or until reset); a Notifier calls every connected callback. Either may outlive the other.

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvi {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    Subscription(Subscription &&other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    {
    }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { reset(); }

    // Disconnects the callback; harmless when already disconnected.
    void reset()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

template <typename... Args> class Notifier {
public:
    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> fn)
    {
        const quint64 id = ++m_nextId;
        m_slots->push_back({id, std::move(fn)});
        return Subscription([weak = std::weak_ptr(m_slots), id] {
            if (auto slots = weak.lock())
                std::erase_if(*slots, [id](const Slot &slot) { return slot.id == id; });
        });
    }

    // Calls the callbacks connected now; one disconnected by an earlier callback is skipped.
    void notify(Args... args) const
    {
        const auto snapshot = *m_slots;
        for (const Slot &slot : snapshot) {
            const bool connected
                = std::ranges::any_of(*m_slots, [&](const Slot &live) { return live.id == slot.id; });
            if (connected)
                slot.fn(args...);
        }
    }

    int count() const { return static_cast<int>(m_slots->size()); }

private:
    struct Slot {
        quint64 id;
        std::function<void(Args...)> fn;
    };
    std::shared_ptr<std::vector<Slot>> m_slots = std::make_shared<std::vector<Slot>>();
    quint64 m_nextId = 0;
};

} // namespace orvi
