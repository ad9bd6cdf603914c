#pragma once

// Power assertions held in memory: tests see what is held, refuse kinds and fail releases.

#include "core/Caffeine/PowerAssertionProviding.hpp"

#include <QList>
#include <QMap>

namespace orvi {

class SimPowerAssertions final : public PowerAssertionProviding {
public:
    std::optional<std::uint32_t> createAssertion(PowerAssertionKind kind, const QString &reason) override
    {
        if (refused.contains(kind))
            return std::nullopt;
        const std::uint32_t id = m_nextID++;
        held.insert(id, {kind, reason});
        return id;
    }
    bool releaseAssertion(std::uint32_t id) override
    {
        const bool known = held.remove(id) > 0;
        return known && !failingReleases;
    }

    struct Assertion {
        PowerAssertionKind kind;
        QString reason;
        friend bool operator==(const Assertion &, const Assertion &) = default;
    };
    // By id, in creation order.
    QMap<std::uint32_t, Assertion> held;
    QList<PowerAssertionKind> refused;
    bool failingReleases = false;

private:
    std::uint32_t m_nextID = 1;
};

} // namespace orvi
