/*
 * Forwards the lyrics switch and the offset buttons to the music model, and relays the music
 * model's signals back out. The title and explanation are cached and rebuilt in offsetMoved on
 * each offset change, and offsetChanged is then emitted so QML re-reads them together with the
 * three can-flags.
 */
#include "app/Settings/LyricsSettingsModel.hpp"

#include "app/Music/MusicModel.hpp"
#include "core/Lyrics/LyricsSyncOffset.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

LyricsSettingsModel::LyricsSettingsModel(MusicModel &music, QObject *parent)
    : QObject(parent)
    , m_music(music)
{
    connect(&music, &MusicModel::lyricsEnabledChanged, this, &LyricsSettingsModel::enabledChanged);
    connect(&music, &MusicModel::lyricsOffsetMsChanged, this, &LyricsSettingsModel::offsetMoved);
    // Fills the cached texts once here, so the first read shows the current offset.
    offsetMoved();
}

bool LyricsSettingsModel::enabled() const
{
    return m_music.lyricsEnabled();
}

void LyricsSettingsModel::setEnabled(bool on)
{
    m_music.setLyricsEnabled(on);
}

bool LyricsSettingsModel::canIncrease() const
{
    return m_music.lyricsOffsetMs() < LyricsSyncOffset::maxMilliseconds;
}

bool LyricsSettingsModel::canDecrease() const
{
    return m_music.lyricsOffsetMs() > LyricsSyncOffset::minMilliseconds;
}

bool LyricsSettingsModel::canReset() const
{
    return m_music.lyricsOffsetMs() != 0;
}

void LyricsSettingsModel::increase()
{
    // The texts are not touched here; they follow through the lyricsOffsetMsChanged connection
    // into offsetMoved.
    m_music.setLyricsOffset(
        LyricsSyncOffset::adjusted(m_music.lyricsOffsetMs(), LyricsSyncOffset::stepMilliseconds));
}

void LyricsSettingsModel::decrease()
{
    m_music.setLyricsOffset(
        LyricsSyncOffset::adjusted(m_music.lyricsOffsetMs(), -LyricsSyncOffset::stepMilliseconds));
}

void LyricsSettingsModel::reset()
{
    // Zero is the value canReset compares against, so after this the reset button turns off.
    m_music.setLyricsOffset(0);
}

void LyricsSettingsModel::offsetMoved()
{
    const int offset = m_music.lyricsOffsetMs();
    m_offsetTitle = u"Sincronia da letra: "_s + LyricsSyncOffset::label(offset);
    m_offsetExplanation = LyricsSyncOffset::explanation(offset);
    Q_EMIT offsetChanged();
}

} // namespace orvi
