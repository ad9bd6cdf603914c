#include "core/Clipboard/ClipboardEchoFilter.hpp"

namespace orvi {

bool ClipboardEchoFilter::isRepeat(const ClipboardSighting &sighting)
{
    using S = PasteboardSource;
    // The Wayland reader took this copy when it was made; the owner X11 does not name is the
    // compositor handing it over.
    if (sighting.source == S::x11BesideWaylandReader && !sighting.ownerNamed)
        return true;
    const bool wayland = sighting.source == S::wayland;
    const bool bridged = sighting.source == S::x11InWayland && !sighting.ownerNamed;
    if (m_last && m_last->kind == sighting.kind && m_last->bytes == sighting.bytes
        && (m_last->wayland != wayland || bridged)) {
        // Where it was seen last: its way back across is the same copy too.
        m_last->wayland = wayland;
        return true;
    }
    m_last = Seen {wayland, sighting.kind, sighting.bytes};
    return false;
}

void ClipboardEchoFilter::noteOwnWrite(int kind, const QByteArray &bytes)
{
    m_last = Seen {false, kind, bytes};
}

} // namespace orvi
