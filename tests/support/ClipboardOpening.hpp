#pragma once

// The clipboard's keyring steps, for tests whose keyring answers at once.

#include "app/Clipboard/ClipboardModel.hpp"

namespace orvi::test {

inline auto openingAtOnce(std::function<ClipboardStorageOpening()> open)
{
    return [open = std::move(open)](std::function<void(ClipboardStorageOpening)> done) {
        done(open());
        return Subscription();
    };
}

inline auto deletingAtOnce(std::function<bool()> remove)
{
    return [remove = std::move(remove)](std::function<void(bool)> done) {
        done(remove());
        return Subscription();
    };
}

} // namespace orvi::test
