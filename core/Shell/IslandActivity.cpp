#include "core/Shell/IslandActivity.hpp"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const std::array<std::pair<IslandSegment, QString>, 4> &segmentTable()
{
    static const std::array<std::pair<IslandSegment, QString>, 4> table {{
        {IslandSegment::music, u"music"_s},
        {IslandSegment::pomodoro, u"pomodoro"_s},
        {IslandSegment::meeting, u"meeting"_s},
        {IslandSegment::caffeine, u"caffeine"_s},
    }};
    return table;
}
} // namespace

const QList<IslandSegment> &IslandSegments::allCases()
{
    static const QList<IslandSegment> cases = [] {
        QList<IslandSegment> list;
        for (const auto &entry : segmentTable())
            list.append(entry.first);
        return list;
    }();
    return cases;
}

QString IslandSegments::rawValue(IslandSegment segment)
{
    for (const auto &[s, raw] : segmentTable())
        if (s == segment)
            return raw;
    return {};
}

std::optional<IslandSegment> IslandSegments::fromRaw(const QString &raw)
{
    for (const auto &[s, text] : segmentTable())
        if (text == raw)
            return s;
    return std::nullopt;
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
    return false;
}

} // namespace orvi
