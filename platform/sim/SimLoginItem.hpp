/*
 * Registering or unregistering counts the call, then fails with the scripted failure text when one
 * is set, or else moves currentStatus to statusAfterRegistering or to notRegistered.
 */
#pragma once

// A login item whose status and failures the test sets.

#include "platform/LoginItem.hpp"

#include <optional>

namespace orvi {

class SimLoginItem final : public LoginItem {
public:
    LoginItemStatus status() const override { return currentStatus; }
    std::expected<void, QString> registerItem() override
    {
        ++registrations;
        // A failure leaves currentStatus as it was, but the attempt is still counted.
        if (failure)
            return std::unexpected(*failure);
        currentStatus = statusAfterRegistering;
        return {};
    }
    std::expected<void, QString> unregisterItem() override
    {
        ++unregistrations;
        if (failure)
            return std::unexpected(*failure);
        currentStatus = LoginItemStatus::notRegistered;
        return {};
    }

    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    LoginItemStatus statusAfterRegistering = LoginItemStatus::enabled;
    std::optional<QString> failure;
    int registrations = 0;
    int unregistrations = 0;
};

} // namespace orvi
