#pragma once

// The island's cover thumbnail: the player's cover cropped to its centred square, scaled down to
// the screen's pixel side (never up), with the bar colour taken from it; recent renderings cached.

#include "core/Visuals/CoverRGB.hpp"

#include <QImage>
#include <memory>

namespace orvi {

class RenderedCover {
public:
    RenderedCover(qint64 serial, QImage source, QImage image, CoverRGB tint)
        : serial(serial)
        , source(std::move(source))
        , image(std::move(image))
        , tint(tint)
    {
    }
    const qint64 serial; // identity of this rendering in the views
    const QImage source; // held so that its identity in the cache key stays unique
    const QImage image; // device pixel ratio set: its size in points is pixels / scale
    const CoverRGB tint;
};

namespace CoverRenderer {

inline constexpr int cacheCount = 8;

// The rendering of `source` at `points` on a screen of `scale`; none for an image without pixels.
// The same image (same QImage data) and side give the same rendering while it stays cached.
std::shared_ptr<const RenderedCover> render(const QImage &source, double points, double scale);

} // namespace CoverRenderer

} // namespace orvi
