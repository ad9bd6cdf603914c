#pragma once

// Services another desktop system offers and a Linux desktop does not. The composition root says
// which the system under Orvi has; where one is missing its switches, cards, debug sections and
// report lines are left out, and the report names what is missing in one line. Every field
// defaults to offered, as the in-memory adapters stand in for all of them.

#include "core/System/DesktopSessionFacts.hpp"

#include <QString>

namespace orvi {

struct PlatformFeatures {
    // Per-program privacy grants (Accessibility, automation of players, folders) with their panes.
    bool privacyGrants = true;
    // The system's own music player, queried and driven by script.
    bool systemMusicApp = true;
    // A browser's tabs read and driven through the browser's own scripting, JavaScript included.
    bool browserTabScripting = true;
    // A code signature on the running program.
    bool codeSignature = true;
    // Layouts offered when another program's window is dragged to the top (split screen), or where
    // they cannot be: GNOME's Wayland session shows its own maximize preview for that drag and never
    // lets an X11 client see or move Wayland windows; sway moves windows by title bars it draws
    // itself, where X11 sees neither the press nor the move, and tells no program of a move going on.
    enum class WindowDragLayouts { offered, gnomeWayland, sway };
    WindowDragLayouts windowDragLayouts = WindowDragLayouts::offered;

    // What a Linux desktop in this session offers of these: none of the first four.
    static PlatformFeatures linuxDesktop(const DesktopSessionFacts &session);

    // What is missing, joined by "; "; empty when nothing is.
    QString missingText() const;

    friend bool operator==(const PlatformFeatures &, const PlatformFeatures &) = default;
};

} // namespace orvi
