#pragma once

// Remembers whether the mouse was inside a screen's zone, to report only the moment of entering.

namespace orvi {

struct ZoneEntryTracker {
    bool inside = false;

    // True only when the mouse is inside now and was not before.
    bool update(bool nowInside)
    {
        const bool entered = nowInside && !inside;
        inside = nowInside;
        return entered;
    }

    friend bool operator==(const ZoneEntryTracker &, const ZoneEntryTracker &) = default;
};

} // namespace orvi
