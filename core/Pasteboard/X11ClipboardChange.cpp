/*
 * Without the Wayland reader every change counts; beside it, only changes with a named owner
 * count.
 */
#include "core/Pasteboard/X11ClipboardChange.hpp"

namespace orvi::X11ClipboardChange {

bool counts(bool besideWaylandReader, bool ownerNamed)
{
    return !besideWaylandReader || ownerNamed;
}

} // namespace orvi::X11ClipboardChange
