#pragma once

// Draws the status item from the tool texts (meeting, pomodoro, keep-awake) through
// StatusBarContent::compose, skipping a redraw when nothing it shows changed. Nothing feeds it a
// text in this build, so the item shows the bolt alone with the tooltip "Orvi".

#include "core/Agenda/StatusBarContent.hpp"

#include <QString>
#include <optional>

namespace orvi {

class StatusItem;

class StatusBarPresenter {
public:
    // Renders at once. The item must outlive the presenter.
    explicit StatusBarPresenter(StatusItem &item);

    void setMeetingText(const std::optional<QString> &text);
    void setPomodoroText(const std::optional<QString> &text);
    void setCaffeine(bool on, const std::optional<QString> &text);

    const std::optional<StatusBarContent> &lastContent() const { return m_lastContent; }

private:
    void render();

    StatusItem &m_item;
    std::optional<StatusBarContent> m_lastContent;
    std::optional<QString> m_meetingText;
    std::optional<QString> m_pomodoroText;
    bool m_caffeineOn = false;
    std::optional<QString> m_caffeineText;
};

} // namespace orvi
