#pragma once

// An update service driven by the test.

#include "platform/Updater.hpp"

namespace orvi {

class SimUpdater final : public Updater {
public:
    bool canCheckForUpdates() const override { return m_canCheck; }
    void checkForUpdates() override { ++checks; }

    void setCanCheck(bool canCheck)
    {
        m_canCheck = canCheck;
        if (onCanCheckChanged)
            onCanCheckChanged(canCheck);
    }
    int checks = 0;

private:
    bool m_canCheck = false;
};

} // namespace orvi
