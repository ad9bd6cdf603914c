/*
 * Joins the truncated title and the time left until the start. A start in the past gives a
 * negative number of seconds, which the formatter shows as "agora".
 */
#include "core/Agenda/MenuBarMeetingText.hpp"

#include "core/Agenda/MeetingTitleTruncator.hpp"
#include "core/Agenda/RemainingTimeFormatter.hpp"

using namespace Qt::StringLiterals;

namespace orvi::MenuBarMeetingText {

QString make(const QString &title, const QDateTime &start, const QDateTime &now, qsizetype maxTitleChars)
{
    return MeetingTitleTruncator::truncate(title, maxTitleChars) + u" · "_s
        + RemainingTimeFormatter::shortText(double(now.msecsTo(start)) / 1000.0);
}

} // namespace orvi::MenuBarMeetingText
