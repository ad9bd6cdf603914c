/*
 * Loads the three tool records from their JSON stores at construction and keeps each one in memory
 * as the value the getters return. On a change, each setter updates the value, emits the signal,
 * saves, and then calls the callback. Signal listeners therefore run before the record is written.
 */
#include "app/Support/ToolsSettingsModel.hpp"

#include "core/Settings/SettingsKeys.hpp"

namespace orvi {

ToolsSettingsModel::ToolsSettingsModel(DataStoring &store, QObject *parent)
    : QObject(parent)
    , m_meetingsStore(SettingsKeys::meetings, store, MeetingBarSettings(true, 4, 18, false, 5),
          [](const MeetingBarSettings &s) { return s.clamped(); })
    , m_caffeineStore(SettingsKeys::caffeine, store, CaffeineSettings())
    , m_pomodoroStore(SettingsKeys::pomodoro, store, PomodoroSettings(),
          [](const PomodoroSettings &s) { return s.clamped(); })
    , m_meetings(m_meetingsStore.load())
    , m_caffeine(m_caffeineStore.load())
    , m_pomodoro(m_pomodoroStore.load())
{
}

void ToolsSettingsModel::setMeetings(const MeetingBarSettings &value)
{
    const MeetingBarSettings candidate = value.clamped();
    if (candidate == m_meetings)
        return;
    m_meetings = candidate;
    Q_EMIT meetingsChanged();
    m_meetingsStore.save(candidate);
    if (onMeetingsChanged)
        onMeetingsChanged(candidate);
}

void ToolsSettingsModel::setCaffeine(const CaffeineSettings &candidate)
{
    if (candidate == m_caffeine)
        return;
    m_caffeine = candidate;
    Q_EMIT caffeineChanged();
    m_caffeineStore.save(candidate);
    if (onCaffeineChanged)
        onCaffeineChanged(candidate);
}

void ToolsSettingsModel::setPomodoro(const PomodoroSettings &value)
{
    const PomodoroSettings candidate = value.clamped();
    if (candidate == m_pomodoro)
        return;
    m_pomodoro = candidate;
    Q_EMIT pomodoroChanged();
    m_pomodoroStore.save(candidate);
    if (onPomodoroChanged)
        onPomodoroChanged(candidate);
}

} // namespace orvi
