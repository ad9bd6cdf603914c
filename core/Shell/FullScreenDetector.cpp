/*
 * Scans the sampled windows for one on layer 0, owned by the front process, whose bounds reach
 * every edge of the screen within the tolerance.
 */
#include "core/Shell/FullScreenDetector.hpp"

namespace orvi {

bool FullScreenDetector::isFullScreen(const QList<WindowSample> &windows, std::optional<qint32> frontmostPID,
    const Rect &screen, double tolerance)
{
    // Without a known front process, no window can qualify.
    if (!frontmostPID)
        return false;
    for (const WindowSample &w : windows) {
        if (w.layer != 0 || w.ownerPID != *frontmostPID)
            continue;
        const Rect &b = w.bounds;
        if (b.minX() <= screen.minX() + tolerance && b.maxX() >= screen.maxX() - tolerance
            && b.minY() <= screen.minY() + tolerance && b.maxY() >= screen.maxY() - tolerance)
            return true;
    }
    return false;
}

} // namespace orvi
