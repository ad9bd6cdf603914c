#include "app/Shell/IslandActivityModel.hpp"

#include "app/Music/MusicModel.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "platform/MainQueue.hpp"

#include <QMetaMethod>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

IslandActivityModel::IslandActivityModel(MusicModel &music, const ModuleRegistry &registry, MainQueue &queue,
    IslandToolSources tools, QObject *parent)
    : QObject(parent)
    , m_music(music)
    , m_registry(registry)
    , m_queue(queue)
    , m_tools(tools)
{
    observe(&m_music);
    observe(m_music.sources());
    // Followed too, so that a pomodoro or a meeting reaches the island without waiting for music.
    for (QObject *tool :
        std::initializer_list<QObject *> {m_tools.pomodoro, m_tools.caffeine, m_tools.meetings})
        if (tool)
            observe(tool);
    refresh();
}

// Every published change of the source, whichever property it is, asks for a refresh.
void IslandActivityModel::observe(QObject *source)
{
    const QMetaObject *meta = source->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfMethod("scheduleRefresh()"));
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            connect(source, method, this, slot);
    }
}

void IslandActivityModel::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    m_queue.post([self = QPointer<IslandActivityModel>(this)] {
        if (!self)
            return;
        self->m_refreshPending = false;
        self->refresh();
    });
}

void IslandActivityModel::refresh()
{
    IslandActivity next;
    if (m_registry.isEnabled(u"musica"_s)) {
        const auto primary = m_music.sources()->list().primary();
        next.musicPlaying = primary && primary->isPlaying();
    }
    // A paused pomodoro is still active; how far away the next meeting is does not matter here.
    if (m_tools.pomodoro && m_registry.isEnabled(u"pomodoro"_s))
        next.pomodoroActive = m_tools.pomodoro->runState() != PomodoroRunState::idle;
    if (m_tools.meetings && m_registry.isEnabled(u"agenda"_s))
        next.meetingSoon = m_tools.meetings->hasNextMeeting();
    if (m_tools.caffeine && m_registry.isEnabled(u"cafeina"_s))
        next.caffeineOn = m_tools.caffeine->isOn();
    if (next == m_activity)
        return;
    m_activity = next;
    Q_EMIT activityChanged();
    if (onActivityChanged)
        onActivityChanged(m_activity);
}

} // namespace orvi
