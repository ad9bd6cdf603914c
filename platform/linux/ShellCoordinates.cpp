/*
 * Converts between Qt's virtual-desktop coordinates and the shell's and window list's coordinates,
 * all measured from the primary screen's geometry, which is read again on each call. The
 * root-pixel conversions scale by the primary screen's device pixel ratio.
 */
#include "platform/linux/ShellCoordinates.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace orvi::ShellCoordinates {

namespace {
QRectF primaryGeometry()
{
    // Without an application object or a primary screen, the geometry is an empty rectangle at the
    // origin, so the conversions only flip or shift about zero.
    const QScreen *primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return primary ? QRectF(primary->geometry()) : QRectF();
}

double pixelRatio()
{
    const QScreen *primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    const double ratio = primary ? primary->devicePixelRatio() : 1.0;
    // A ratio of zero or below falls back to 1, so fromRootPixels never divides by zero.
    return ratio > 0 ? ratio : 1.0;
}
} // namespace

Point shellPoint(QPointF qt)
{
    const QRectF primary = primaryGeometry();
    // Flips y about the primary screen's bottom edge: with a 1920×1080 primary at (0,0), the Qt
    // point (100, 80) becomes the shell point (100, 1000).
    return {qt.x() - primary.x(), primary.y() + primary.height() - qt.y()};
}

QPointF qtPoint(Point shell)
{
    const QRectF primary = primaryGeometry();
    return {shell.x + primary.x(), primary.y() + primary.height() - shell.y};
}

Rect shellRect(const QRectF &qt)
{
    const QRectF primary = primaryGeometry();
    // The shell origin is the rectangle's bottom-left, so its height is subtracted too: Qt
    // (0,0,100,50) on a 1080-high primary at the origin gives shell y 1030.
    return {
        qt.x() - primary.x(), primary.y() + primary.height() - qt.y() - qt.height(), qt.width(), qt.height()};
}

QRectF qtRect(const Rect &shell)
{
    const QRectF primary = primaryGeometry();
    // In the shell's y-up space maxY is the top edge, so it becomes Qt's top-left y.
    return {shell.minX() + primary.x(), primary.y() + primary.height() - shell.maxY(),
        shell.maxX() - shell.minX(), shell.maxY() - shell.minY()};
}

Rect windowListRect(const QRectF &qt)
{
    const QRectF primary = primaryGeometry();
    return {qt.x() - primary.x(), qt.y() - primary.y(), qt.width(), qt.height()};
}

QRectF fromWindowListRect(const Rect &windowList)
{
    const QRectF primary = primaryGeometry();
    return {windowList.x + primary.x(), windowList.y + primary.y(), windowList.width, windowList.height};
}

QPointF fromRootPixels(QPointF pixels)
{
    return pixels / pixelRatio();
}

QRectF fromRootPixels(const QRectF &pixels)
{
    const double ratio = pixelRatio();
    return {pixels.topLeft() / ratio, pixels.size() / ratio};
}

QRectF toRootPixels(const QRectF &logical)
{
    const double ratio = pixelRatio();
    return {logical.topLeft() * ratio, logical.size() * ratio};
}

} // namespace orvi::ShellCoordinates
