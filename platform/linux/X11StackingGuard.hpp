#pragma once

// Keeps windows of ours above every other top-level window in X11's stacking where no window
// manager does (Orvi's unmanaged windows under sway, which raises the X11 window it focuses, while
// XWayland hands the pointer to the window on top there): after each restack or map among the
// root's children, ours found below another program's window are raised again, in their order. Never
// more than a few raises a second, so that another program raising itself in turn makes no loop.
// Main thread only.

#include "platform/linux/XcbConnection.hpp"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <functional>

namespace orvi {

class X11StackingGuard final : public QObject {
    Q_OBJECT
public:
    // `ours` gives the windows to keep on top (shown ones), bottom to top.
    explicit X11StackingGuard(std::function<QList<xcb_window_t>()> ours, QObject *parent = nullptr);

    static constexpr int maxRaises = 10;
    static constexpr qint64 raiseWindowMs = 2000;

    // Raises ours where another window is above one of them.
    void check();

private:
    bool mayRaise();

    XcbConnection m_x;
    std::function<QList<xcb_window_t>()> m_ours;
    bool m_pending = false;
    QList<qint64> m_raises;
    QElapsedTimer m_clock;
    bool m_warned = false;
};

} // namespace orvi
