/*
 * Derives per-track visuals from the music model: a key that identifies the current track, and a
 * cover rendering that is given only when the track came from the primary source.
 */
#include "app/Music/IslandMusicVisualState.hpp"

#include "app/Music/MusicModel.hpp"
#include "core/LRCLIB/TrackQuery.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString IslandMusicVisualState::trackKey(const MusicModel &model)
{
    const auto &track = model.track();
    if (!track)
        return u"sem-faixa"_s;
    return TrackQuery {track->title, track->artist, track->album, track->duration}.cacheKey();
}

std::shared_ptr<const RenderedCover> IslandMusicVisualState::cover(
    const MusicModel &model, double points, double scale)
{
    const auto primary = model.sources()->list().primary();
    const auto &track = model.track();
    // A track with no reporting bundle ID, or one from a player other than the primary source,
    // gets no cover, so another player's artwork never appears.
    if (!primary || !track || !track->sourceBundleID || *track->sourceBundleID != primary->id)
        return nullptr;
    if (model.artwork().isNull())
        return nullptr;
    return CoverRenderer::render(model.artwork(), points, scale);
}

} // namespace orvi
