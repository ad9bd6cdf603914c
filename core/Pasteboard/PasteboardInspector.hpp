#pragma once

// Whether a pasteboard change may be recorded at all, judged by its marker types alone.

#include "core/Pasteboard/PasteboardMarker.hpp"

#include <QStringList>

namespace orvi::PasteboardInspector {

// Each marker present among the types, once, in declaration order.
QList<PasteboardMarker> markers(const QStringList &types);
// True when a present marker forbids recording.
bool shouldSkip(const QStringList &types);

} // namespace orvi::PasteboardInspector
