#pragma once

// What keep-awake asks of the power management: take an assertion of a kind, release it by id.

#include "core/Caffeine/CaffeineSettings.hpp"

#include <QString>
#include <cstdint>
#include <optional>

namespace orvi {

class PowerAssertionProviding {
public:
    virtual ~PowerAssertionProviding() = default;
    // The new assertion's id, or none when the system refused.
    virtual std::optional<std::uint32_t> createAssertion(PowerAssertionKind kind, const QString &reason) = 0;
    // True when the assertion was released.
    virtual bool releaseAssertion(std::uint32_t id) = 0;
};

} // namespace orvi
