#pragma once

// EWMH traits of Orvi's floating windows on X11: on every desktop, above other windows, and
// absent from the taskbar and the pager. Call before the window is shown; a no-op elsewhere.

class QWindow;

namespace orvi::X11WindowTraits {

void applyFloatingPanelTraits(QWindow *window);

// True when the application runs on an X11 display.
bool isX11();

} // namespace orvi::X11WindowTraits
