#pragma once

// A window list the test writes: the windows it returns, whether an overview mode exists and
// whether (and when) it announces changes, and the compositor's full-screen areas.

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
    std::vector<Rect> compositorFullScreenAreas() const override { return m_compositorAreas; }
    bool announcesChanges() const override { return m_announces; }

    void setWindows(std::vector<ListedWindow> windows) { m_windows = std::move(windows); }
    void setOverviewMode(bool exists) { m_overviewMode = exists; }
    void setCompositorFullScreenAreas(std::vector<Rect> areas) { m_compositorAreas = std::move(areas); }
    void setAnnouncesChanges(bool announces) { m_announces = announces; }
    // Sends the change notice, as the window system would after a change.
    void announceChange() { m_changed.notify(); }
    int observerCount() const { return m_changed.count(); }
    int readCount() const { return m_reads; }

private:
    std::vector<ListedWindow> m_windows;
    std::vector<Rect> m_compositorAreas;
    bool m_overviewMode = false;
    bool m_announces = false;
    mutable int m_reads = 0;
};

} // namespace orvi
