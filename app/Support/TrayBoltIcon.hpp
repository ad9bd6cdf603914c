#pragma once

// The tray's bolt: a light glyph with a dark outline, legible on light and dark panels, drawn at
// whatever size the tray asks for. It is drawn here rather than read from an SVG file so that the
// SVG renderer and its icon plugin do not load at start for one small shape.

#include <QIcon>

namespace orvi::TrayBoltIcon {

QIcon make();

} // namespace orvi::TrayBoltIcon
