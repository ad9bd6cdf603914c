#pragma once

// A window list the test writes: the windows it returns and whether an overview mode exists.

#include "platform/WindowList.hpp"

namespace orvi {

class SimWindowList final : public WindowList {
public:
    std::vector<ListedWindow> onScreenWindows() const override
    {
        ++m_reads;
        return m_windows;
    }
    bool hasOverviewMode() const override { return m_overviewMode; }

    void setWindows(std::vector<ListedWindow> windows) { m_windows = std::move(windows); }
    void setOverviewMode(bool exists) { m_overviewMode = exists; }
    int readCount() const { return m_reads; }

private:
    std::vector<ListedWindow> m_windows;
    bool m_overviewMode = false;
    mutable int m_reads = 0;
};

} // namespace orvi
