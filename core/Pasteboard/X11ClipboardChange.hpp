#pragma once

// Which changes of the X11 clipboard Orvi takes as changes of the contents it reads.

namespace orvi::X11ClipboardChange {

// Beside the Wayland reader, only a copy under an owner X11 names (an X11 program with its process)
// counts: the compositor's mirror of a Wayland copy (Orvi's own included) is none, and the copy of
// a program X11 does not name (xclip) reaches Wayland, where the reader takes it. Without that
// reader, every change counts.
bool counts(bool besideWaylandReader, bool ownerNamed);

} // namespace orvi::X11ClipboardChange
