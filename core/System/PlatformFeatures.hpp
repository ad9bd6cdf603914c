#pragma once

// Services another desktop system offers and a Linux desktop does not. The composition root says
// which the system under Orvi has; where one is missing its switches, cards, debug sections and
// report lines are left out, and the report names what is missing in one line. Every field
// defaults to offered, as the in-memory adapters stand in for all of them.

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

    // What a Linux desktop offers of these: none.
    static constexpr PlatformFeatures linuxDesktop() { return {false, false, false, false}; }

    // What is missing, joined by "; "; empty when nothing is.
    QString missingText() const;

    friend bool operator==(const PlatformFeatures &, const PlatformFeatures &) = default;
};

} // namespace orvi
