#pragma once

// Tells a copy the user made from the same copy seen again: handed between the X11 and the Wayland
// clipboards by the compositor (Orvi's own writes included), or handed to X11 again at a later X11
// focus. The same contents copied again on one side under a named owner, or in Wayland, is a new
// copy: the history promotes it as always. Main thread only.

#include "core/Pasteboard/PasteboardSource.hpp"

#include <QByteArray>
#include <QList>
#include <optional>

namespace orvi {

// One read of the contents: where it came from and what it found.
struct ClipboardSighting {
    PasteboardSource source = PasteboardSource::x11;
    // The system named the owning application (X11 only).
    bool ownerNamed = false;
    // The kind of contents and their bytes: equal contents give equal values.
    int kind = 0;
    QByteArray bytes;
};

class ClipboardEchoFilter {
public:
    // True when the sighting is a copy already seen, which the history must not record again.
    // Otherwise it becomes the copy later sightings are compared with.
    bool isRepeat(const ClipboardSighting &sighting);
    // Orvi wrote these contents to the X11 clipboard: the compositor hands them to Wayland.
    void noteOwnWrite(int kind, const QByteArray &bytes);

private:
    struct Seen {
        bool wayland = false;
        int kind = 0;
        QByteArray bytes;
    };
    std::optional<Seen> m_last;
    // Orvi's latest writes, oldest first: writes made in quick succession reach Wayland after one
    // another. Every sighting of one in Wayland is an echo until another copy follows one
    // (`wayland` set once one was seen).
    static constexpr qsizetype ownWritesKept = 4;
    QList<Seen> m_ownWrites;
};

} // namespace orvi
