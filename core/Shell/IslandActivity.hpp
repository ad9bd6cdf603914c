#pragma once

// What is going on, as the closed island shows it: four activity flags and the segments that
// stand for them, in display order.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class IslandSegment { music, pomodoro, meeting, caffeine };

namespace IslandSegments {
const QList<IslandSegment> &allCases();
QString rawValue(IslandSegment segment);
std::optional<IslandSegment> fromRaw(const QString &raw);
} // namespace IslandSegments

struct IslandActivity {
    bool musicPlaying = false;
    bool pomodoroActive = false;
    bool meetingSoon = false;
    bool caffeineOn = false;

    bool isActive(IslandSegment segment) const;
    bool isIdle() const { return !musicPlaying && !pomodoroActive && !meetingSoon && !caffeineOn; }

    friend bool operator==(const IslandActivity &, const IslandActivity &) = default;
};

} // namespace orvi
