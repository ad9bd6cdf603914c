#pragma once

// Conversions between Qt's desktop coordinates (logical pixels, origin at the top-left of the
// virtual desktop, y down) and the two the shell uses: shell coordinates (origin at the
// bottom-left of the primary screen, y up) and window-list coordinates (origin at the top-left of
// the primary screen, y down). X root pixels become Qt's logical pixels through the primary
// screen's device pixel ratio.

#include "core/Geometry/Geometry.hpp"

#include <QPointF>
#include <QRectF>

namespace orvi::ShellCoordinates {

Point shellPoint(QPointF qt);
QPointF qtPoint(Point shell);
Rect shellRect(const QRectF &qt);
QRectF qtRect(const Rect &shell);
Rect windowListRect(const QRectF &qt);
QRectF fromWindowListRect(const Rect &windowList);
// A point or rectangle in X root-window pixels, in Qt's logical pixels.
QPointF fromRootPixels(QPointF pixels);
QRectF fromRootPixels(const QRectF &pixels);
// Qt's logical pixels in X root-window pixels (which are KWin's under XWayland).
QRectF toRootPixels(const QRectF &logical);

} // namespace orvi::ShellCoordinates
