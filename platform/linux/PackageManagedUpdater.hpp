#pragma once

// On Linux the distribution's package manager updates Orvi: checking is never available here and
// nothing is downloaded.

#include "platform/Updater.hpp"

namespace orvi {

class PackageManagedUpdater final : public Updater {
public:
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override { }
};

} // namespace orvi
