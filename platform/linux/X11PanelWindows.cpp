#include "platform/linux/X11PanelWindows.hpp"

#include "platform/linux/PanelThreadGuard.hpp"
#include "platform/linux/ShellCoordinates.hpp"
#include "platform/linux/X11StackingGuard.hpp"
#include "platform/linux/X11WindowTraits.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QScreen>
#include <qpa/qplatformwindow_p.h>

#include <cmath>
#include <xcb/shape.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr Qt::WindowFlags managedFlags
    = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

Qt::WindowFlags flagsFor(X11PanelType type)
{
    // Override-redirect: the window manager never places it (sway centres every window it manages).
    return type == X11PanelType::unmanaged ? managedFlags | Qt::BypassWindowManagerHint : managedFlags;
}

xcb_connection_t *qtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The character a key types without modifiers, as the shell's key rules read it.
QString charactersOf(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= 0x20 && key <= 0x7e)
        return QString(QChar(key)).toLower();
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isPrint() ? text : QString();
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}
} // namespace

X11PanelWindow::X11PanelWindow(SystemLog *faults, X11PanelType type)
    : m_faults(faults)
    , m_type(type)
{
    setFlags(flagsFor(m_type));
    setTitle(u"Orvi"_s);
    setColor(Qt::transparent);
    // Qt then maps the window with a zero user time, which window managers read as "do not focus".
    setProperty("_q_showWithoutActivating", true);
    m_fade = new QPropertyAnimation(contentItem(), "opacity", this);
    connect(this, &QWindow::activeChanged, this, &X11PanelWindow::activeStateChanged);
    // Where the keyboard goes once one of Orvi's own menus closes.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &X11PanelWindow::activeStateChanged);
    create();
}

void X11PanelWindow::setContent(QQuickItem *item)
{
    if (m_content)
        m_content->setParentItem(nullptr);
    m_content = item;
    if (!item)
        return;
    item->setParentItem(contentItem());
    item->setPosition({0, 0});
    item->setSize(contentItem()->size());
}

void X11PanelWindow::setFrame(const Rect &frame)
{
    if (!PanelThreadGuard::allow(u"OrviPanel.setFrame"_s, m_faults)) {
        // Dropped with the window when it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, frame] { setFrame(frame); }, Qt::QueuedConnection);
        return;
    }
    const QRectF qt = ShellCoordinates::qtRect(frame);
    if (QScreen *screen = QGuiApplication::screenAt(qt.center().toPoint());
        screen && screen != this->screen())
        setScreen(screen);
    setGeometry(QRect(qRound(qt.x()), qRound(qt.y()), qRound(qt.width()), qRound(qt.height())));
}

Rect X11PanelWindow::frame() const
{
    return ShellCoordinates::shellRect(QRectF(geometry()));
}

void X11PanelWindow::orderFront()
{
    if (!QQuickWindow::isVisible()) {
        if (!flags().testFlag(Qt::WindowDoesNotAcceptFocus))
            setFlags(flagsFor(m_type));
        applyType();
        X11WindowTraits::applyFloatingPanelTraits(this);
        show();
        X11WindowTraits::reassertFloatingPanelTraits(this);
        applyInputRegion();
    }
    raise();
}

void X11PanelWindow::orderOut()
{
    hide();
}

void X11PanelWindow::setAlpha(double alpha, double seconds)
{
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    m_fade->stop();
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        contentItem()->setOpacity(m_alpha);
        return;
    }
    m_fade->setDuration(static_cast<int>(std::lround(std::min(seconds, 60.0) * 1000)));
    m_fade->setStartValue(contentItem()->opacity());
    m_fade->setEndValue(m_alpha);
    m_fade->start();
}

void X11PanelWindow::setIgnoresMouse(bool ignores)
{
    if (ignores == m_ignoresMouse)
        return;
    m_ignoresMouse = ignores;
    applyInputRegion();
}

void X11PanelWindow::setInertBottomStrip(double points)
{
    const double strip = std::isfinite(points) ? std::max(points, 0.0) : 0.0;
    if (strip == m_inertStrip)
        return;
    m_inertStrip = strip;
    applyInputRegion();
}

void X11PanelWindow::makeKey()
{
    if (flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        setFlags(flagsFor(m_type) & ~Qt::WindowDoesNotAcceptFocus);
        applyType();
    }
    X11WindowTraits::requestKeyboard(this);
}

void X11PanelWindow::giveUpKey()
{
    if (!isActive())
        return;
    // X11 has no request that gives the keyboard to nobody in particular: withdrawn, the window
    // loses it and the window manager gives it back to the window that had it; shown again at once,
    // the window appears without taking it. XWayland sees no pointer over Wayland windows and keeps
    // the last place it saw: shown again there, the window gets an enter no pointer made, so only
    // a move inside it counts.
    m_enterAwaitsMove = true;
    hide();
    orderFront();
}

PanelWindowTraits X11PanelWindow::traits() const
{
    const X11WindowTraits::FloatingPanelState state = X11WindowTraits::readFloatingPanelTraits(this);
    return {std::nullopt, state.onAllDesktops, state.keptAbove, state.skipsTaskbar, state.skipsPager,
        isExposed()};
}

bool X11PanelWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (!m_enterAwaitsMove && onEnter)
            onEnter(ShellCoordinates::shellPoint(static_cast<QEnterEvent *>(event)->globalPosition()));
        break;
    case QEvent::MouseMove:
        if (m_enterAwaitsMove) {
            m_enterAwaitsMove = false;
            if (onEnter)
                onEnter(ShellCoordinates::shellPoint(static_cast<QMouseEvent *>(event)->globalPosition()));
        }
        break;
    case QEvent::Leave:
        // A leave the window's own move or shrink makes under where X11 last saw the pointer ends
        // no wait: only a move does.
        if (onExit)
            onExit();
        break;
    case QEvent::MouseButtonPress:
        if (onMouseDown)
            onMouseDown();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A modifier pressed alone is no key for the shell.
        if (!isModifierKey(key->key()) && onKeyPress
            && onKeyPress({key->key(), charactersOf(*key), key->modifiers()})) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QQuickWindow::event(event);
}

void X11PanelWindow::resizeEvent(QResizeEvent *event)
{
    QQuickWindow::resizeEvent(event);
    if (m_content)
        m_content->setSize(contentItem()->size());
    applyInputRegion();
}

void X11PanelWindow::exposeEvent(QExposeEvent *event)
{
    QQuickWindow::exposeEvent(event);
    // A window manager copies the input shape onto its frame, and may have read it before the one
    // sent with the map reached the server: once on screen, it hears about the shape set again.
    if (isExposed() && !m_exposed)
        applyInputRegion();
    m_exposed = isExposed();
}

void X11PanelWindow::applyInputRegion()
{
    xcb_connection_t *c = qtConnection();
    if (!c || !handle())
        return;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape || !shape->present)
        return;
    const auto id = static_cast<xcb_window_t>(winId());
    if (!m_ignoresMouse && m_inertStrip <= 0) {
        // No input shape: the whole window takes the pointer.
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_PIXMAP_NONE);
    } else {
        const double ratio = devicePixelRatio();
        const int width = qRound(this->width() * ratio);
        const int live = std::max(0, qRound((height() - m_inertStrip) * ratio));
        const xcb_rectangle_t rectangle {0, 0, static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF)),
            static_cast<uint16_t>(std::clamp(live, 0, 0xFFFF))};
        const bool empty = m_ignoresMouse || rectangle.width == 0 || rectangle.height == 0;
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
            empty ? 0 : 1, &rectangle);
    }
    xcb_flush(c);
}

// Qt writes the window's type anew from its flags on every change of them, and when it makes the
// native window again (as after a loss).
void X11PanelWindow::applyType()
{
    if (m_type == X11PanelType::dock)
        if (auto *xcb = nativeInterface<QNativeInterface::Private::QXcbWindow>())
            xcb->setWindowType(QNativeInterface::Private::QXcbWindow::Dock);
}

void X11PanelWindow::activeStateChanged()
{
    if (isActive()) {
        m_wasKey = true;
        return;
    }
    if (!m_wasKey)
        return;
    // One of Orvi's own menus (the tray icon's) holds the keyboard only while it is open: the
    // panel keeps it meanwhile, as a menu bar's menus leave the key window alone.
    if (const QWindow *focus = QGuiApplication::focusWindow(); focus && focus->type() == Qt::Popup)
        return;
    m_wasKey = false;
    // The keyboard went elsewhere, maybe to a Wayland window that XWayland's pointer never
    // reached: an enter now may come from where it last saw the pointer.
    m_enterAwaitsMove = true;
    // Back to a window that never takes the keyboard by itself.
    setFlags(flagsFor(m_type));
    applyType();
    if (onResignKey)
        onResignKey();
}

X11PanelWindows::X11PanelWindows(SystemLog *faults, X11PanelType type)
    : m_faults(faults)
    , m_type(type)
{
    if (m_type != X11PanelType::unmanaged)
        return;
    m_guard = std::make_unique<X11StackingGuard>([this] {
        QList<xcb_window_t> shown;
        for (const QPointer<X11PanelWindow> &window : std::as_const(m_windows))
            if (window && window->isVisible())
                shown.append(static_cast<xcb_window_t>(window->winId()));
        return shown;
    });
}

X11PanelWindows::~X11PanelWindows() = default;

std::unique_ptr<PanelWindow> X11PanelWindows::create()
{
    auto window = std::make_unique<X11PanelWindow>(m_faults, m_type);
    if (m_guard) {
        m_windows.removeAll(nullptr);
        m_windows.append(window.get());
    }
    return window;
}

} // namespace orvi
