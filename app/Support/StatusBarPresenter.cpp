/*
 * Keeps the last text of each tool and recomposes the status item's look after every setter. The
 * look is sent to the item only when the composed content differs from what was last sent.
 */
#include "app/Support/StatusBarPresenter.hpp"

#include "platform/StatusItem.hpp"

namespace orvi {

StatusBarPresenter::StatusBarPresenter(StatusItem &item)
    : m_item(item)
{
    // m_lastContent starts empty, so this first render always reaches the item.
    render();
}

void StatusBarPresenter::setMeetingText(const std::optional<QString> &text)
{
    m_meetingText = text;
    render();
}

void StatusBarPresenter::setPomodoroText(const std::optional<QString> &text)
{
    m_pomodoroText = text;
    render();
}

void StatusBarPresenter::setCaffeine(bool on, const std::optional<QString> &text)
{
    m_caffeineOn = on;
    m_caffeineText = text;
    render();
}

void StatusBarPresenter::render()
{
    StatusBarContent content
        = StatusBarContent::compose(m_meetingText, m_pomodoroText, m_caffeineOn, m_caffeineText);
    if (content == m_lastContent)
        return;
    m_item.setLook({content.symbolName, content.title, content.tooltip});
    m_lastContent = std::move(content);
}

} // namespace orvi
