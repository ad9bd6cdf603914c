/*
 * Lists the known marker types present in a change and skips recording when any present marker's
 * shouldSkipRecording holds.
 */
#include "core/Pasteboard/PasteboardInspector.hpp"

#include <algorithm>

namespace orvi::PasteboardInspector {

QList<PasteboardMarker> markers(const QStringList &types)
{
    QList<PasteboardMarker> found;
    for (const PasteboardMarker marker : PasteboardMarkers::allCases())
        if (types.contains(PasteboardMarkers::rawValue(marker)))
            found.append(marker);
    return found;
}

bool shouldSkip(const QStringList &types)
{
    const QList<PasteboardMarker> present = markers(types);
    // No marker present gives false.
    return std::any_of(present.cbegin(), present.cend(), PasteboardMarkers::shouldSkipRecording);
}

} // namespace orvi::PasteboardInspector
