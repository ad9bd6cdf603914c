/*
 * Keeps one view's music visuals in step with a MusicModel. setMusic moves the track, artwork and
 * source-list connections to the new model and points them at update. update renders the cover
 * again for the current points and scale, then emits the one changed signal. Tint, fallback
 * symbol, animation and track key are read from the model on each access and share that signal.
 */
#include "app/Music/IslandMusicVisuals.hpp"

#include "app/Music/IslandMusicVisualState.hpp"
#include "app/Music/MusicModel.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

void IslandMusicVisuals::setMusic(MusicModel *music)
{
    if (m_music == music)
        return;
    if (m_music) {
        // Both the model's and its sources' connections are dropped, so the old model can no
        // longer trigger updates.
        disconnect(m_music, nullptr, this, nullptr);
        disconnect(m_music->sources(), nullptr, this, nullptr);
    }
    m_music = music;
    if (m_music) {
        connect(m_music, &MusicModel::trackChanged, this, &IslandMusicVisuals::update);
        connect(m_music, &MusicModel::artworkChanged, this, &IslandMusicVisuals::update);
        connect(m_music->sources(), &MediaSourcesModel::listChanged, this, &IslandMusicVisuals::update);
    }
    // musicChanged goes out first, then update emits changed with the new cover.
    Q_EMIT musicChanged();
    update();
}

void IslandMusicVisuals::setPoints(double points)
{
    if (m_points == points)
        return;
    m_points = points;
    update();
}

void IslandMusicVisuals::setScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    update();
}

void IslandMusicVisuals::update()
{
    // Rendering goes through the cover cache, so updates with the same image and size reuse one
    // rendering and keep its serial.
    m_cover = m_music ? IslandMusicVisualState::cover(*m_music, m_points, m_scale) : nullptr;
    Q_EMIT changed();
}

QColor IslandMusicVisuals::tint() const
{
    // With no cover the bars fall back to white.
    const CoverRGB c = m_cover ? m_cover->tint : CoverRGB::white();
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

QString IslandMusicVisuals::fallbackSymbol() const
{
    const bool safari = m_music && m_music->sources()->primaryIsSafariTab();
    return safari ? u"safari"_s : u"music.note"_s;
}

bool IslandMusicVisuals::animated() const
{
    return m_music && m_music->sources()->primaryPlaying();
}

QString IslandMusicVisuals::trackKey() const
{
    return m_music ? IslandMusicVisualState::trackKey(*m_music) : u"sem-faixa"_s;
}

} // namespace orvi
