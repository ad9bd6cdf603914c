/*
 * Returns the index of the first frame whose contains() accepts the point, and otherwise the first
 * frame whose closed bounds hold it.
 */
#include "core/Shell/ScreenLocator.hpp"

namespace orvi {

std::optional<qsizetype> ScreenLocator::index(Point p, const QList<Rect> &frames)
{
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (frames[i].contains(p))
            return i;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const Rect &f = frames[i];
        // Inclusive on all four edges. This runs only when no contains() matched, and ties still
        // go to the lowest index.
        if (p.x >= f.minX() && p.x <= f.maxX() && p.y >= f.minY() && p.y <= f.maxY())
            return i;
    }
    return std::nullopt;
}

} // namespace orvi
