#pragma once

// A linear fade between two levels in 0..1, moved by elapsed time.

namespace orvi {

struct VolumeRamp {
    double current = 0;
    double target = 0;
    // Level change per second.
    double step = 0;

    VolumeRamp() = default;
    explicit VolumeRamp(double level);

    bool isIdle() const { return current == target; }
    // A non-finite target counts as 0; a duration that is not a positive number jumps at once.
    void fade(double to, double seconds);
    // Moves toward the target, stopping exactly on it; returns the new level.
    double advance(double elapsed);

    friend bool operator==(const VolumeRamp &, const VolumeRamp &) = default;
};

} // namespace orvi
