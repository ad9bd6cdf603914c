#pragma once

// The decisions of a window drag to the pill, without the system: presses, drag steps, releases,
// the answers of window look-ups and screen changes go in (with the pointer, the screens and the
// time); the effects to carry out come out in order. A press is idle, probing (its window is being
// looked up), armed (a window was grabbed by its title bar), dragging (the window moved) or in the
// zone of a screen's pill (the tray shows and follows the pointer). Answers carry the serial of
// the press that asked; an answer for an older press changes nothing.

#include "core/Split/OrviLogThrottle.hpp"
#include "core/Split/OrviSplitHysteresis.hpp"
#include "core/Split/OrviSplitLayout.hpp"
#include "core/Split/OrviWindowDragDetector.hpp"
#include "core/Split/SplitWindowProbe.hpp"

#include <QList>
#include <functional>
#include <variant>
#include <vector>

namespace orvi {

// A screen that can carry the tray: its identity, name, the anchor standing for its pill and its
// visible frame (shell coordinates).
struct SplitScreenSpot {
    QString key;
    QString name;
    Rect anchor;
    Rect visibleFrame;
    friend bool operator==(const SplitScreenSpot &, const SplitScreenSpot &) = default;
};

enum class SplitLogLevel { debug, normal, info, error };

namespace SplitEffect {
struct Log {
    SplitLogLevel level;
    QString text;
    // The shell's display log instead of split screen's own.
    bool display = false;
    friend bool operator==(const Log &, const Log &) = default;
};
struct ProbeWindow {
    quint64 serial;
    Point axPoint;
    friend bool operator==(const ProbeWindow &, const ProbeWindow &) = default;
};
struct ReadPosition {
    quint64 serial;
    SplitWindowHandle window;
    friend bool operator==(const ReadPosition &, const ReadPosition &) = default;
};
// Tell the shell a drag was confirmed (true) or ended (false).
struct Announce {
    bool active;
    QString reason;
    friend bool operator==(const Announce &, const Announce &) = default;
};
struct Activity {
    friend bool operator==(const Activity &, const Activity &) = default;
};
struct ShowTray {
    SplitScreenSpot screen;
    Rect tray;
    friend bool operator==(const ShowTray &, const ShowTray &) = default;
};
struct HideTray {
    friend bool operator==(const HideTray &, const HideTray &) = default;
};
struct Hover {
    std::optional<OrviSplitLayout> layout;
    friend bool operator==(const Hover &, const Hover &) = default;
};
// Place the window at `target` (window coordinates) on the next turn of the main queue.
struct Snap {
    SplitWindowHandle window;
    Rect target;
    friend bool operator==(const Snap &, const Snap &) = default;
};
// End a running snap at once with its final frame.
struct FinishSnap {
    friend bool operator==(const FinishSnap &, const FinishSnap &) = default;
};
// Stop a running snap without its final frame.
struct StopSnap {
    friend bool operator==(const StopSnap &, const StopSnap &) = default;
};
// Close the tray at once, without animation.
struct CloseTrayNow {
    friend bool operator==(const CloseTrayNow &, const CloseTrayNow &) = default;
};
} // namespace SplitEffect

using SplitDragEffect = std::variant<SplitEffect::Log, SplitEffect::ProbeWindow, SplitEffect::ReadPosition,
    SplitEffect::Announce, SplitEffect::Activity, SplitEffect::ShowTray, SplitEffect::HideTray,
    SplitEffect::Hover, SplitEffect::Snap, SplitEffect::FinishSnap, SplitEffect::StopSnap,
    SplitEffect::CloseTrayNow>;
using SplitDragEffects = std::vector<SplitDragEffect>;

// A drag step as the caller sees it: the pointer (shell coordinates), the time in seconds and the
// screens, asked for only while the pointer is outside every pill's zone.
struct SplitDragInput {
    Point mouse;
    double now = 0;
    std::function<QList<SplitScreenSpot>()> screens;
};

class SplitDragMachine {
public:
    static constexpr double logInterval = 0.5;

    // A left press at `location` (shell coordinates); `overOwnWindow` when one of Orvi's visible
    // windows holds it.
    SplitDragEffects mouseDown(Point location, double primaryHeight, bool overOwnWindow);
    // The look-up of a press's window; `buttonDown` whether the left button is still held.
    SplitDragEffects probeAnswered(
        quint64 serial, const SplitWindowProbe &probe, Point axPoint, qint32 ownPid, bool buttonDown);
    SplitDragEffects mouseDragged(const SplitDragInput &input);
    // The grabbed window's position, read after a drag event of the press `serial`.
    SplitDragEffects positionAnswered(
        quint64 serial, std::optional<Point> origin, const SplitDragInput &input);
    // A move of `window` that the compositor reports has begun, the window at `origin`: the grab
    // a title-bar press makes, without a look-up. Its steps go to moveStepped, its end to mouseUp.
    SplitDragEffects moveStarted(SplitWindowHandle window, std::optional<Point> origin);
    // A step of that move: the window's origin now and the pointer.
    SplitDragEffects moveStepped(std::optional<Point> origin, const SplitDragInput &input);
    SplitDragEffects mouseUp(double primaryHeight);
    // `activeScreenGone` when the screen whose zone the drag is in is no longer usable.
    SplitDragEffects screensChanged(bool activeScreenGone, bool trayVisible, bool snapRunning);
    // Ends the press: the shell is told when the drag was announced, and the tray hides.
    SplitDragEffects cancelDrag(const QString &reason);

    quint64 serial() const { return m_serial; }
    std::optional<SplitWindowHandle> dragWindow() const { return m_dragWindow; }
    bool isDragging() const { return m_detector.isDraggingWindow; }
    bool isInZone() const { return m_hysteresis.isActive; }
    bool isAnnounced() const { return m_announced; }
    bool isPositionReadInFlight() const { return m_positionInFlight; }
    const std::optional<SplitScreenSpot> &activeScreen() const { return m_activeScreen; }
    Rect activeTray() const { return m_activeTray; }
    std::optional<OrviSplitLayout> hovered() const { return m_hovered; }

    static QString pointText(std::optional<Point> point);
    static QString rectText(const Rect &rect);

private:
    void trackDrag(const SplitDragInput &input, SplitDragEffects &out);
    void cancelInto(const QString &reason, SplitDragEffects &out);

    quint64 m_serial = 0;
    std::optional<SplitWindowHandle> m_dragWindow;
    OrviWindowDragDetector m_detector;
    OrviSplitHysteresis m_hysteresis;
    OrviLogThrottle m_throttle {logInterval, std::nullopt};
    bool m_loggedFirstDrag = false;
    bool m_announced = false;
    bool m_positionInFlight = false;
    std::optional<SplitScreenSpot> m_activeScreen;
    Rect m_activeTray;
    std::optional<OrviSplitLayout> m_hovered;
};

} // namespace orvi
