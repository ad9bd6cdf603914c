#pragma once

// The one activity model of the application: turns the music model and its media-source list into
// the island's four flags, refreshing once per main-queue turn however many changes arrive, and
// tells the shell when the flags change.

#include "core/Shell/IslandActivity.hpp"

#include "app/Music/MusicModel.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class MainQueue;
class ModuleRegistry;

class IslandActivityModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("IslandActivityModel is made by the application")
    Q_PROPERTY(orvi::MusicModel *music READ music CONSTANT)
    Q_PROPERTY(bool musicPlaying READ musicPlaying NOTIFY activityChanged)
    Q_PROPERTY(bool pomodoroActive READ pomodoroActive NOTIFY activityChanged)
    Q_PROPERTY(bool meetingSoon READ meetingSoon NOTIFY activityChanged)
    Q_PROPERTY(bool caffeineOn READ caffeineOn NOTIFY activityChanged)
public:
    // The music model, registry and queue must outlive the model. Refreshes once at once.
    IslandActivityModel(
        MusicModel &music, const ModuleRegistry &registry, MainQueue &queue, QObject *parent = nullptr);

    MusicModel *music() const { return &m_music; }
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
    IslandActivity m_activity;
    bool m_refreshPending = false;
};

} // namespace orvi
