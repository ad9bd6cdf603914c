#pragma once

// Changes the stable Mission Control state only after enough equal consecutive readings.

#include <optional>

namespace orvi {

struct MissionControlHysteresis {
    bool stable = false;
    int streak = 0;
    int confirmReads = 1;

    MissionControlHysteresis(bool initial, int confirmReads);

    // The new stable state when this reading flips it, otherwise nothing.
    std::optional<bool> feed(bool active);
    void reset(bool to);

    friend bool operator==(const MissionControlHysteresis &, const MissionControlHysteresis &) = default;
};

} // namespace orvi
