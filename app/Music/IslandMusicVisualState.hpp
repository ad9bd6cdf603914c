#pragma once

// Which cover belongs to what plays now, and the track key that seeds the equalizer's dance.

#include "app/Music/CoverRenderer.hpp"

#include <QString>
#include <memory>

namespace orvi {

class MusicModel;

namespace IslandMusicVisualState {

// "sem-faixa" without a track; otherwise the track's lyrics cache key.
QString trackKey(const MusicModel &model);

// The current cover rendered at `points`, only when the primary source is the player that reported
// the track; none otherwise.
std::shared_ptr<const RenderedCover> cover(const MusicModel &model, double points, double scale);

} // namespace IslandMusicVisualState

} // namespace orvi
