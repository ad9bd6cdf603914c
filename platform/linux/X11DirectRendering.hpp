#pragma once

// Whether the X server hands its clients a graphics device to draw with (DRI3, DRI2) or speaks
// NVIDIA's own GLX: without either, OpenGL here can only be a software rasteriser. Asked of the
// server's extension list, so that the answer loads no OpenGL library.

#include <xcb/xcb.h>

namespace orvi::X11DirectRendering {

bool available(xcb_connection_t *connection);

} // namespace orvi::X11DirectRendering
