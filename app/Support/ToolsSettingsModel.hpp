#pragma once

// The meeting, keep-awake and pomodoro settings records, loaded once and written through on every
// change.

#include "core/Agenda/MeetingBarSettings.hpp"
#include "core/Caffeine/CaffeineSettings.hpp"
#include "core/Pomodoro/PomodoroSettings.hpp"
#include "core/Settings/JSONSettingsStore.hpp"

#include <QObject>
#include <functional>

namespace orvi {

class ToolsSettingsModel final : public QObject {
    Q_OBJECT
public:
    // The data store must outlive the model.
    explicit ToolsSettingsModel(DataStoring &store, QObject *parent = nullptr);

    const MeetingBarSettings &meetings() const { return m_meetings; }
    const CaffeineSettings &caffeine() const { return m_caffeine; }
    const PomodoroSettings &pomodoro() const { return m_pomodoro; }

    // A candidate equal to the current value (after clamping, where the record clamps) changes nothing;
    // otherwise it is published, saved and handed to the record's callback.
    void setMeetings(const MeetingBarSettings &candidate);
    void setCaffeine(const CaffeineSettings &candidate);
    void setPomodoro(const PomodoroSettings &candidate);

    std::function<void(const MeetingBarSettings &)> onMeetingsChanged;
    std::function<void(const CaffeineSettings &)> onCaffeineChanged;
    std::function<void(const PomodoroSettings &)> onPomodoroChanged;

Q_SIGNALS:
    void meetingsChanged();
    void caffeineChanged();
    void pomodoroChanged();

private:
    JSONSettingsStore<MeetingBarSettings> m_meetingsStore;
    JSONSettingsStore<CaffeineSettings> m_caffeineStore;
    JSONSettingsStore<PomodoroSettings> m_pomodoroStore;
    MeetingBarSettings m_meetings;
    CaffeineSettings m_caffeine;
    PomodoroSettings m_pomodoro;
};

} // namespace orvi
