#pragma once

// The one activity model of the application: turns the music model and its media-source list, and
// the pomodoro, keep-awake and meeting models when it is given them, into the island's four flags,
// refreshing once per main-queue turn however many changes arrive, and tells the shell when the
// flags change.

#include "core/Shell/IslandActivity.hpp"

#include "app/Agenda/MeetingAlertsController.hpp"
#include "app/Caffeine/CaffeineModel.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Pomodoro/PomodoroModel.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class MainQueue;
class ModuleRegistry;

// The tool models the island can follow; this build creates none of them outside tests.
struct IslandToolSources {
    PomodoroModel *pomodoro = nullptr;
    CaffeineModel *caffeine = nullptr;
    MeetingAlertsController *meetings = nullptr;
};

class IslandActivityModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("IslandActivityModel is made by the application")
    Q_PROPERTY(orvi::MusicModel *music READ music CONSTANT)
    // Null when absent: their segments then draw nothing.
    Q_PROPERTY(orvi::PomodoroModel *pomodoro READ pomodoro CONSTANT)
    Q_PROPERTY(orvi::MeetingAlertsController *meetings READ meetings CONSTANT)
    Q_PROPERTY(bool musicPlaying READ musicPlaying NOTIFY activityChanged)
    Q_PROPERTY(bool pomodoroActive READ pomodoroActive NOTIFY activityChanged)
    Q_PROPERTY(bool meetingSoon READ meetingSoon NOTIFY activityChanged)
    Q_PROPERTY(bool caffeineOn READ caffeineOn NOTIFY activityChanged)
public:
    // The music model, registry, queue and tool sources must outlive the model. Refreshes once at once.
    IslandActivityModel(MusicModel &music, const ModuleRegistry &registry, MainQueue &queue,
        IslandToolSources tools = {}, QObject *parent = nullptr);

    MusicModel *music() const { return &m_music; }
    PomodoroModel *pomodoro() const { return m_tools.pomodoro; }
    MeetingAlertsController *meetings() const { return m_tools.meetings; }
    const IslandActivity &activity() const { return m_activity; }
    bool musicPlaying() const { return m_activity.musicPlaying; }
    bool pomodoroActive() const { return m_activity.pomodoroActive; }
    bool meetingSoon() const { return m_activity.meetingSoon; }
    bool caffeineOn() const { return m_activity.caffeineOn; }

    // Recomputes the flags; publishes and calls back only when one of them changed.
    void refresh();

    std::function<void(const IslandActivity &)> onActivityChanged;

Q_SIGNALS:
    void activityChanged();

private Q_SLOTS:
    void scheduleRefresh();

private:
    void observe(QObject *source);

    MusicModel &m_music;
    const ModuleRegistry &m_registry;
    MainQueue &m_queue;
    IslandToolSources m_tools;
    IslandActivity m_activity;
    bool m_refreshPending = false;
};

} // namespace orvi
