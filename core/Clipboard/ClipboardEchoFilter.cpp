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
    // Orvi offers its write to Wayland itself, and the compositor hands it over from X11 too. A copy
    // read in between was made before the write (its read was in flight) until one of them came.
    if (wayland) {
        for (Seen &write : m_ownWrites) {
            if (write.kind == sighting.kind && write.bytes == sighting.bytes) {
                write.wayland = true;
                m_last = Seen {true, sighting.kind, sighting.bytes};
                return true;
            }
        }
    }
    m_ownWrites.removeIf([](const Seen &write) { return write.wayland; });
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
    m_ownWrites.append(*m_last);
    if (m_ownWrites.size() > ownWritesKept)
        m_ownWrites.removeFirst();
}

} // namespace orvi
