/*
 * Builds the status item's symbol, title and tooltip from the optional meeting, pomodoro and
 * keep-awake texts, and picks the symbol from caffeineOn alone.
 */
#include "core/Agenda/StatusBarContent.hpp"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi {

StatusBarContent StatusBarContent::compose(const std::optional<QString> &meetingText,
    const std::optional<QString> &pomodoroText, bool caffeineOn, const std::optional<QString> &caffeineText)
{
    const bool hasMeeting = meetingText && !meetingText->isEmpty();
    const bool hasPomodoro = pomodoroText && !pomodoroText->isEmpty();

    QStringList titleParts;
    // In the title the pomodoro text always comes before the meeting text, two spaces apart.
    if (hasPomodoro)
        titleParts << *pomodoroText;
    if (hasMeeting)
        titleParts << *meetingText;

    QStringList tooltipParts {u"Orvi"_s};
    if (caffeineOn)
        tooltipParts << caffeineText.value_or(u"Cafeína ligada"_s);
    if (hasPomodoro)
        tooltipParts << u"Pomodoro: "_s + *pomodoroText;
    if (hasMeeting)
        tooltipParts << u"Reunião: "_s + *meetingText;

    return {
        caffeineOn ? caffeineSymbol : defaultSymbol, titleParts.join(u"  "_s), tooltipParts.join(u" · "_s)};
}

} // namespace orvi
