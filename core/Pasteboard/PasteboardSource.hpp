#pragma once

// Which clipboard a read of the contents sees. In a Wayland session Orvi reaches the X11 selection
// through XWayland, where the compositor hands a Wayland copy over under an owner it does not name,
// and again at every later X11 focus.

namespace orvi {

enum class PasteboardSource {
    // The X11 selection of an X11 session: every owner is an X11 program.
    x11,
    // The X11 selection inside a Wayland session, the only clipboard read.
    x11InWayland,
    // The X11 selection while the Wayland one is read directly, through the compositor.
    x11BesideWaylandReader,
    // The Wayland selection, read through the compositor's data-control.
    wayland,
};

} // namespace orvi
