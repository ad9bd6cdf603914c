#include "platform/linux/QtScreens.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace orvi {

namespace {

// Qt's rectangles have their origin top-left with y down; Orvi's are bottom-left with y up,
// measured from the primary screen.
Rect toOrvi(const QRect &r, double primaryHeight)
{
    return Rect {
        double(r.x()), primaryHeight - double(r.y() + r.height()), double(r.width()), double(r.height())};
}

} // namespace

QtScreens::QtScreens(QObject *parent)
    : QObject(parent)
{
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        changed();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &QtScreens::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &QtScreens::changed);
}

void QtScreens::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::changed);
}

void QtScreens::changed()
{
    notifyChange();
}

QList<ScreenInfo> QtScreens::screens() const
{
    QList<QScreen *> list = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary && list.removeOne(primary))
        list.prepend(primary);
    const double primaryHeight = primary ? primary->geometry().height() : 0;
    QList<ScreenInfo> out;
    for (QScreen *screen : std::as_const(list)) {
        ScreenInfo info;
        info.identity = {screen->name(), screen->manufacturer(), screen->model(), screen->serialNumber()};
        info.frame = toOrvi(screen->geometry(), primaryHeight);
        info.visibleFrame = toOrvi(screen->availableGeometry(), primaryHeight);
        info.devicePixelRatio = screen->devicePixelRatio();
        out.append(info);
    }
    return out;
}

} // namespace orvi
