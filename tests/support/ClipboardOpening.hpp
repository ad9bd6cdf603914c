#pragma once

// A clipboard store opener for tests whose keyring answers at once.

#include "app/Clipboard/ClipboardModel.hpp"

namespace orvi::test {

inline auto openingAtOnce(std::function<ClipboardStorageOpening()> open)
{
    return [open = std::move(open)](std::function<void(ClipboardStorageOpening)> done) {
        done(open());
        return Subscription();
    };
}

} // namespace orvi::test
