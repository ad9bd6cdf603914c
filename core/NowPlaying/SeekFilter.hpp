#pragma once

// The drag state of the progress row, and the filter that hides stale positions a player still
// reports for a moment after a jump.

#include <QDateTime>
#include <optional>

namespace orvi {

struct ScrubState {
    std::optional<double> fraction; // present while the user drags

    bool isScrubbing() const { return fraction.has_value(); }
    // Stores the fraction clamped to 0…1; a non-finite one stores 0.
    void update(double fraction);
    // The stored fraction, cleared.
    std::optional<double> end();
    void cancel() { fraction.reset(); }

    friend bool operator==(const ScrubState &, const ScrubState &) = default;
};

struct PendingSeek {
    double target = 0; // seconds asked for
    QDateTime issuedAt {};
    bool wasPlaying = false;
    QString trackIdentity {};

    friend bool operator==(const PendingSeek &, const PendingSeek &) = default;
};

struct SeekResolution {
    bool accept = true;
    double position = 0; // seconds to show

    friend bool operator==(const SeekResolution &, const SeekResolution &) = default;
};

class SeekFilter {
public:
    static constexpr double holdWindow = 1.5; // seconds a stale report may be refused
    static constexpr double tolerance = 2.0; // seconds a report may differ from the expected position

    const std::optional<PendingSeek> &pending() const { return m_pending; }

    void begin(double target, const QDateTime &at, bool isPlaying, const QString &trackIdentity);
    void cancel() { m_pending.reset(); }
    // The target, running on from issuedAt when the track was playing; none without a pending jump.
    std::optional<double> expectedPosition(const QDateTime &at) const;
    // Accepts a report of another track, one that agrees within the tolerance or one that comes
    // after the hold window (each ends the hold); refuses the rest and shows the expected position.
    SeekResolution resolve(double reported, const QDateTime &reportedAt, const QString &trackIdentity,
        const std::optional<double> &duration);

    friend bool operator==(const SeekFilter &, const SeekFilter &) = default;

private:
    std::optional<PendingSeek> m_pending;
};

} // namespace orvi
