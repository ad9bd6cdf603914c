/*
 * Mirrors the music model into the card's flat properties. update recomputes each value from the
 * model's track, artwork and sources, and emits changed only when something differs. Transport
 * calls go through the model only when the matching property allows it: player commands when
 * m_canPlayers is set, otherwise the featured system source's toggle for play/pause.
 */
#include "app/Home/HomeMusicCard.hpp"

#include "core/Home/OrviHomeLayout.hpp"
#include "core/Visuals/CoverLayout.hpp"

namespace orvi {

namespace {
// The card's cover layout: its own height, no row limit.
constexpr double kCoverSpacing = 12;
} // namespace

HomeMusicCard::HomeMusicCard(MusicModel &music, QObject *parent)
    : QObject(parent)
    , m_music(music)
{
    // Track, artwork and source-list changes all rerun update; the call below fills the first
    // values.
    connect(&music, &MusicModel::trackChanged, this, &HomeMusicCard::update);
    connect(&music, &MusicModel::artworkChanged, this, &HomeMusicCard::update);
    connect(music.sources(), &MediaSourcesModel::listChanged, this, &HomeMusicCard::update);
    update();
}

void HomeMusicCard::update()
{
    const std::optional<NowPlayingTrack> &track = m_music.track();
    const QImage &artwork = m_music.artwork();
    // The box fits the cover to the card's cover size using the artwork's proportions; for a null
    // artwork it is replaced below.
    const CoverLayoutSize box = CoverLayout::size(artwork.width(), artwork.height(),
        OrviHomeLayout::coverSize, 0, kCoverSpacing, CoverLayout::minTextWidth);
    std::optional<QString> systemSource;
    // A featured system source counts only if it can toggle playback; its id enables the
    // play/pause fallback.
    if (const std::optional<MediaSource> featured = m_music.featuredSystemSource();
        featured && featured->canTogglePlayback())
        systemSource = featured->id;

    const bool hasTrack = track.has_value();
    const QString title = hasTrack ? track->title : nothingPlaying;
    const QString artist = hasTrack ? track->artist : QString();
    const bool isPlaying = hasTrack && track->isPlaying;
    // Without a picture the tile fills the square, whatever the last size was.
    const double width = artwork.isNull() ? OrviHomeLayout::coverSize : box.width;
    const double height = artwork.isNull() ? OrviHomeLayout::coverSize : box.height;
    // The hue comes from the title, or from the fixed seed when there is no track, so the same
    // title keeps the same tile color.
    const double hue = CoverTileHue::hue(hasTrack ? track->title : emptySeed);
    // The player buttons need both a track and a model that can control playback.
    const bool canPlayers = hasTrack && m_music.canControl();
    // Every value is compared first (the artwork by cache key), so repeated signals with unchanged
    // data emit nothing.
    if (hasTrack == m_hasTrack && title == m_title && artist == m_artist && isPlaying == m_isPlaying
        && artwork.cacheKey() == m_artwork.cacheKey() && width == m_coverWidth && height == m_coverHeight
        && hue == m_tileHue && canPlayers == m_canPlayers && systemSource == m_systemSourceID)
        return;
    m_hasTrack = hasTrack;
    m_title = title;
    m_artist = artist;
    m_isPlaying = isPlaying;
    m_artwork = artwork;
    m_coverWidth = width;
    m_coverHeight = height;
    m_tileHue = hue;
    m_canPlayers = canPlayers;
    m_systemSourceID = systemSource;
    Q_EMIT changed();
}

void HomeMusicCard::previous()
{
    // Previous and next do nothing when disabled, matching canPrevious and canNext.
    if (m_canPlayers)
        m_music.transport(MusicModel::Transport::previousTrack);
}

void HomeMusicCard::playPause()
{
    if (m_canPlayers)
        m_music.transport(MusicModel::Transport::playPause);
    else if (m_systemSourceID)
        m_music.sources()->perform(MediaSourcesModel::Command::TogglePlayPause, *m_systemSourceID);
}

void HomeMusicCard::next()
{
    if (m_canPlayers)
        m_music.transport(MusicModel::Transport::nextTrack);
}

void HomeMusicCard::openMusicTab()
{
    if (onOpenMusicTab)
        onOpenMusicTab();
}

} // namespace orvi
