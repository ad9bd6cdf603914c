#pragma once

// The equalizer bars' overall level between paused (0) and playing (1): a smooth rise when
// playback starts, a slower fall when it stops, continuing from where the bars are on a reversal.

namespace orvi {

struct EqualizerEnvelope {
    double startLevel = 0;
    double target = 0;
    double startTime = 0; // seconds on any monotonic clock

    EqualizerEnvelope() = default;
    EqualizerEnvelope(double level, bool playing, double now);

    bool isPlaying() const { return target >= 1; }
    // Smoothstep of x clamped to 0…1.
    static double ease(double x);
    double level(double now) const;
    bool isSettled(double now) const;
    double secondsUntilSettled(double now) const;
    void setPlaying(bool playing, double now);

    friend bool operator==(const EqualizerEnvelope &, const EqualizerEnvelope &) = default;

private:
    double duration() const;
};

} // namespace orvi
