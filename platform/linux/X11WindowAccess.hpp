#pragma once

// Other applications' windows on an EWMH window manager. The window under a point is the topmost
// managed client (WM_STATE normal, not a desktop background) of _NET_CLIENT_LIST_STACKING whose
// frame, the client grown by its _NET_FRAME_EXTENTS, holds the point; a point in the frame's top
// extent is on the title bar. Frames are written with _NET_MOVERESIZE_WINDOW and read back once
// the window manager has configured the window. Every request waits 0.25 s at most. Calls come
// from one worker thread, on a connection of its own opened there; the primary screen's place,
// which turns root pixels into window coordinates, is followed on the main thread.

#include "platform/WindowAccess.hpp"

#include <QObject>
#include <QPointF>

#include <atomic>
#include <memory>

namespace orvi {

class X11WindowAccess final : public WindowAccess {
public:
    static constexpr int replyTimeoutMs = 250;

    // On the main thread, with the application running.
    X11WindowAccess();
    ~X11WindowAccess() override;

    SplitWindowProbe probe(Point point, qint32 ownPid) override;
    std::optional<Point> position(SplitWindowHandle window) override;
    std::optional<Size> size(SplitWindowHandle window) override;
    WindowFrameWrite setFrame(SplitWindowHandle window, const Rect &frame) override;
    bool apply(SplitWindowHandle window, const Rect &frame) override;

private:
    struct Connection;
    Connection *connection();
    void followPrimaryScreen();
    QPointF toRoot(Point point) const;
    Point fromRoot(QPointF pixels) const;

    std::unique_ptr<Connection> m_connection;
    QObject m_context;
    std::atomic<double> m_primaryX {0};
    std::atomic<double> m_primaryY {0};
    std::atomic<double> m_ratio {1};
};

} // namespace orvi
