/*
 * Maps the four island segments to and from their stored names through one table, and reports for
 * each segment whether its activity flag is set.
 */
#include "core/Shell/IslandActivity.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
constexpr auto segmentTable = enumTable<IslandSegment>({
    {IslandSegment::music, u"music"},
    {IslandSegment::pomodoro, u"pomodoro"},
    {IslandSegment::meeting, u"meeting"},
    {IslandSegment::caffeine, u"caffeine"},
});
} // namespace

const QList<IslandSegment> &IslandSegments::allCases()
{
    // The list is built once on the first call and returned by reference, so every caller shares
    // it.
    static const QList<IslandSegment> cases = segmentTable.allCases();
    return cases;
}

QString IslandSegments::rawValue(IslandSegment segment)
{
    return segmentTable.rawValue(segment);
}

std::optional<IslandSegment> IslandSegments::fromRaw(const QString &raw)
{
    return segmentTable.fromRaw(raw);
}

bool IslandActivity::isActive(IslandSegment segment) const
{
    switch (segment) {
    case IslandSegment::music:
        return musicPlaying;
    case IslandSegment::pomodoro:
        return pomodoroActive;
    case IslandSegment::meeting:
        return meetingSoon;
    case IslandSegment::caffeine:
        return caffeineOn;
    }
    // This is reached only when the segment holds a value outside the four enumerators.
    return false;
}

} // namespace orvi
