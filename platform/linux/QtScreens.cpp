/*
 * Lists the screens Qt reports, primary first, with each frame and visible frame converted to
 * Orvi's bottom-left coordinates measured from the primary's height. Added or removed screens,
 * geometry changes, a new primary, new compositor work areas and X11 work-area property changes
 * each call changed(), which calls notifyChange(). With several screens, each visible frame is
 * taken from a work area: the compositor's when set, else the one read from the X11 root window's
 * per-desktop property. Either kind is converted from device pixels into Qt's logical coordinates.
 * Reading that property also records its atom, which the native event filter then matches in
 * property notifications.
 */
#include "platform/linux/QtScreens.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>

#include <xcb/xcb.h>

namespace orvi {

namespace {

// Qt's rectangles have their origin top-left with y down; Orvi's are bottom-left with y up,
// measured from the primary screen.
Rect toOrvi(const QRect &r, double primaryHeight)
{
    // Example: with a primary 1080 high, a Qt rectangle at y 100 and 200 high gets y 1080 − 300 =
    // 780.
    return Rect {
        double(r.x()), primaryHeight - double(r.y() + r.height()), double(r.width()), double(r.height())};
}

// Null without an application object or outside X11, and callers then return nothing.
xcb_connection_t *screensX11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindowOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The atom is created when missing, since only_if_exists is 0; a failed reply gives XCB_ATOM_NONE.
xcb_atom_t internAtomNamed(xcb_connection_t *c, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Reads up to 1024 32-bit values; a missing reply or another format gives an empty list.
QList<uint32_t> rootCardinals(xcb_connection_t *c, xcb_atom_t property)
{
    QList<uint32_t> values;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindowOf(c), property, XCB_ATOM_CARDINAL, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The value length is in bytes here, so 16 bytes give four values.
        values = QList<uint32_t>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

// A rectangle of the X server's (device pixels) in Qt's coordinates of `screen`.
QRect logicalRect(const QRect &native, const QScreen *screen)
{
    // Example: for a screen whose native origin is 1920,0, with ratio 2 and Qt origin 960,0, a
    // native 400×200 rectangle at 2020,40 maps to a 200×100 rectangle at 1010,20.
    const QRect nativeScreen = screen->handle()->geometry();
    const double ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    return {origin.x() + qRound((native.x() - nativeScreen.x()) / ratio),
        origin.y() + qRound((native.y() - nativeScreen.y()) / ratio), qRound(native.width() / ratio),
        qRound(native.height() / ratio)};
}

} // namespace

QtScreens::QtScreens(QObject *parent)
    : QObject(parent)
{
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    // The new screen is watched before the change is announced.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        changed();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &QtScreens::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &QtScreens::changed);
    if (qGuiApp)
        qGuiApp->installNativeEventFilter(this);
}

QtScreens::~QtScreens()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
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

// Qt follows the one work area only while there is one screen: a change of the per-monitor ones
// (a panel appearing, moving or going) is a change of the screens too.
bool QtScreens::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // No property event counts until monitorWorkAreas() has recorded an atom. The filter always
    // returns false, so each event still reaches Qt.
    if (!m_workAreasAtom || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events sent by another client; masking it keeps those as well.
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY
        && reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == *m_workAreasAtom)
        changed();
    return false;
}

void QtScreens::setCompositorWorkAreas(const QList<QRect> &areas)
{
    // Setting equal areas again sends no change.
    if (areas == m_compositorWorkAreas)
        return;
    m_compositorWorkAreas = areas;
    changed();
}

QList<QRect> QtScreens::monitorWorkAreas() const
{
    xcb_connection_t *c = screensX11Connection();
    if (!c)
        return {};
    // mutter publishes them per desktop as _GTK_WORKAREAS_D<n>: x, y, width, height per monitor.
    const QList<uint32_t> desktop = rootCardinals(c, internAtomNamed(c, "_NET_CURRENT_DESKTOP"));
    // The atom is kept, through a mutable member of a const method, for nativeEventFilter; it
    // follows the desktop that was current at the last read.
    m_workAreasAtom = internAtomNamed(c, "_GTK_WORKAREAS_D" + QByteArray::number(desktop.value(0)));
    const QList<uint32_t> values = rootCardinals(c, *m_workAreasAtom);
    QList<QRect> areas;
    // Only whole groups of four values make a rectangle; any values left over are ignored.
    for (qsizetype i = 0; i + 3 < values.size(); i += 4)
        areas.append(QRect(int(values[i]), int(values[i + 1]), int(values[i + 2]), int(values[i + 3])));
    return areas;
}

QList<ScreenInfo> QtScreens::screens() const
{
    QList<QScreen *> list = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary && list.removeOne(primary))
        list.prepend(primary);
    const double primaryHeight = primary ? primary->geometry().height() : 0;
    // Qt's available geometry of a screen among several is the whole screen.
    const QList<QRect> workAreas = !m_compositorWorkAreas.isEmpty() ? m_compositorWorkAreas
        : list.size() > 1                                           ? monitorWorkAreas()
                                                                    : QList<QRect> {};
    QList<ScreenInfo> out;
    for (QScreen *screen : std::as_const(list)) {
        ScreenInfo info;
        info.identity = {screen->name(), screen->manufacturer(), screen->model(), screen->serialNumber()};
        info.frame = toOrvi(screen->geometry(), primaryHeight);
        QRect available = screen->availableGeometry();
        // Of the areas that lie wholly inside this screen, the last one wins; with none, Qt's
        // available geometry stays.
        for (const QRect &area : workAreas) {
            const QRect inside = logicalRect(area, screen);
            if (screen->geometry().contains(inside) && !inside.isEmpty())
                available = inside;
        }
        info.visibleFrame = toOrvi(available, primaryHeight);
        info.devicePixelRatio = screen->devicePixelRatio();
        out.append(info);
    }
    return out;
}

} // namespace orvi
