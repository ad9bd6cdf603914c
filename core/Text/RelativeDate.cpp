/*
 * Picks the largest unit the gap between two moments reaches and writes the whole count in
 * Portuguese singular or plural.
 */
#include "core/Text/RelativeDate.hpp"

#include "core/Text/NumberText.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi::RelativeDate {

namespace {
struct Unit {
    qint64 seconds;
    QString one;
    QString many;
};
} // namespace

QString shortText(const QDateTime &date, const QDateTime &now)
{
    // Largest first, so the first unit the gap reaches wins: a 90 s gap gives "1 min".
    static const std::array<Unit, 7> units {{
        {365 * 86400, u"ano"_s, u"anos"_s},
        {30 * 86400, u"mês"_s, u"meses"_s},
        {7 * 86400, u"sem."_s, u"sem."_s},
        {86400, u"dia"_s, u"dias"_s},
        {3600, u"h"_s, u"h"_s},
        {60, u"min"_s, u"min"_s},
        {1, u"s"_s, u"s"_s},
    }};
    // Positive when date lies before now ("há"); a gap under one second reaches no unit and gives
    // "agora".
    const qint64 delta = date.secsTo(now);
    const qint64 magnitude = delta < 0 ? -delta : delta;
    for (const Unit &unit : units) {
        if (magnitude < unit.seconds)
            continue;
        const qint64 count = magnitude / unit.seconds;
        const QString amount = NumberText::counted(count, unit.one, unit.many);
        return delta >= 0 ? u"há "_s + amount : u"em "_s + amount;
    }
    return u"agora"_s;
}

} // namespace orvi::RelativeDate
