#pragma once

// Places a dropped window on its layout. An X11 window is written through window access on the
// worker: animated at 60 Hz from where it is (a frame at a time; a slow application loses frames
// rather than queueing them, and one that resists gets the target at once), or in one write when
// motion is reduced. A window the compositor moved is placed by the compositor, in one step.
// Main thread only.

#include "core/Geometry/Geometry.hpp"
#include "core/Split/SplitWindowProbe.hpp"
#include "platform/MainQueue.hpp"

#include <QString>
#include <memory>
#include <optional>

namespace orvi {

struct SplitServices;

class SplitSnapper {
public:
    // `services` outlives the snapper.
    explicit SplitSnapper(const SplitServices &services);
    ~SplitSnapper();
    SplitSnapper(const SplitSnapper &) = delete;
    SplitSnapper &operator=(const SplitSnapper &) = delete;

    // Ends a running snap first.
    void snap(SplitWindowHandle window, const Rect &target);
    // The compositor's name for the window; a frame a call through its scripting is too slow to
    // animate.
    void placeThroughCompositor(const QString &window, const Rect &target);
    // Ends a running snap at once with its final frame.
    void finishNow();
    // Stops a running snap without its final frame.
    void stop();
    bool isRunning() const { return m_window.has_value(); }

private:
    void animate(SplitWindowHandle window, const Rect &from, const Rect &to);
    void scheduleTick();
    void tick();

    const SplitServices &m_services;
    std::optional<SplitWindowHandle> m_window;
    Rect m_from;
    Rect m_target;
    double m_start = 0;
    WorkItem m_timer;
    bool m_writeInFlight = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvi
