#include "app/Shell/IslandActivityModel.hpp"

#include "app/Music/MusicModel.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "platform/MainQueue.hpp"

#include <QMetaMethod>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

IslandActivityModel::IslandActivityModel(
    MusicModel &music, const ModuleRegistry &registry, MainQueue &queue, QObject *parent)
    : QObject(parent)
    , m_music(music)
    , m_registry(registry)
    , m_queue(queue)
{
    observe(&m_music);
    observe(m_music.sources());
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
    // The pomodoro, keep-awake and meeting sources are not part of this build: their flags stay off.
    if (next == m_activity)
        return;
    m_activity = next;
    Q_EMIT activityChanged();
    if (onActivityChanged)
        onActivityChanged(m_activity);
}

} // namespace orvi
