#pragma once

// EWMH traits of Orvi's floating windows on X11: on every desktop, above other windows, and
// absent from the taskbar and the pager. Call before the window is shown; a no-op elsewhere.

class QWindow;

namespace orvi::X11WindowTraits {

void applyFloatingPanelTraits(QWindow *window);

// The same traits asked of the window manager for a window already shown: it ignores property
// changes on managed windows and may drop them when a window is withdrawn and shown again.
void reassertFloatingPanelTraits(QWindow *window);

// Asks the window manager to give the window the keyboard as a pager would for the user, which
// focus-stealing prevention does not refuse.
void requestKeyboard(QWindow *window);

// What the window's EWMH properties say now; all false off X11 or before the window exists.
struct FloatingPanelState {
    bool onAllDesktops = false;
    bool keptAbove = false;
    bool skipsTaskbar = false;
    bool skipsPager = false;
};
FloatingPanelState readFloatingPanelTraits(const QWindow *window);

// True when the application runs on an X11 display.
bool isX11();

} // namespace orvi::X11WindowTraits
