/*
 * Finds and moves other applications' windows over a private xcb connection whose requests never
 * wait longer than the reply time-out. Points arrive in logical coordinates and become root pixels
 * through the primary screen's origin and device pixel ratio, kept in atomics that the main thread
 * updates and the worker reads. connection() opens the link on first use and interns the EWMH
 * atoms. probe, position, size and setFrame first drain leftover events, so awaitConfigure sees
 * only what follows its own request. apply runs setFrame and then checks the position read back.
 */
#include "platform/linux/X11WindowAccess.hpp"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using SteadyClock = std::chrono::steady_clock;
// xcb replies are malloc'd, so the owning pointer releases them with free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

constexpr uint32_t normalState = 1;
constexpr uint32_t northWestGravity = 1;
// x, y, width and height given; the request comes from a pager (the user's own tool).
constexpr uint32_t moveResizeFlags = (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (2u << 12);
// Sizes the window manager rounds (to character cells, say) still count as taken.
constexpr double sizeTolerance = 1;

// Decoration widths from _NET_FRAME_EXTENTS in root pixels; all zero when the property is missing
// or too short.
struct Extents {
    double left = 0, right = 0, top = 0, bottom = 0;
};
} // namespace

struct X11WindowAccess::Connection {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t stacking = 0, frameExtents = 0, pid = 0, wmState = 0, windowType = 0, desktopType = 0,
               moveResize = 0;

    ~Connection()
    {
        if (c)
            xcb_disconnect(c);
    }

    // The reply of one request, or nothing when it failed or took longer than the time-out.
    template <typename T> Reply<T> wait(unsigned int sequence)
    {
        // Flushes first, since the request may still sit in xcb's output buffer and the server
        // would never see it.
        xcb_flush(c);
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(replyTimeoutMs);
        for (;;) {
            void *reply = nullptr;
            xcb_generic_error_t *error = nullptr;
            // A true return settles the request: either a reply, or an error (freed here) that
            // leaves the reply null.
            if (xcb_poll_for_reply(c, sequence, &reply, &error)) {
                std::free(error);
                return Reply<T>(static_cast<T *>(reply), &std::free);
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
                      .count();
            if (xcb_connection_has_error(c) || left <= 0) {
                // Discarding makes xcb drop the late reply when it comes, instead of keeping it
                // for a sequence nobody asks about again.
                xcb_discard_reply(c, sequence);
                return Reply<T>(nullptr, &std::free);
            }
            // Sleeps until the socket is readable, at most 10 ms at a time, so the deadline and
            // connection errors are rechecked often.
            pollfd fd {xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&fd, 1, int(std::min<long long>(left, 10)));
        }
    }

    xcb_atom_t intern(const char *name)
    {
        auto r = wait<xcb_intern_atom_reply_t>(xcb_intern_atom(c, 0, uint16_t(strlen(name)), name).sequence);
        // A failed or timed-out intern gives XCB_ATOM_NONE, which values() treats as an absent
        // property.
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QList<uint32_t> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
    {
        QList<uint32_t> result;
        if (!window || property == XCB_ATOM_NONE)
            return result;
        auto r = wait<xcb_get_property_reply_t>(
            xcb_get_property(c, 0, window, property, type, 0, 4096).sequence);
        // Anything but a 32-bit property of the expected type yields an empty list, which callers
        // read as absent.
        if (!r || r->format != 32 || r->type != type)
            return result;
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
        // The value length is in bytes, hence the division by four.
        for (int i = 0; i < xcb_get_property_value_length(r.get()) / 4; ++i)
            result.append(data[i]);
        return result;
    }

    Extents extents(xcb_window_t window)
    {
        const QList<uint32_t> v = values(window, frameExtents, XCB_ATOM_CARDINAL);
        if (v.size() < 4)
            return {};
        // EWMH orders the extents left, right, top, bottom.
        return {double(v[0]), double(v[1]), double(v[2]), double(v[3])};
    }

    // The client's outer frame in root pixels, decorations included.
    std::optional<QRectF> frame(xcb_window_t window)
    {
        auto geometry = wait<xcb_get_geometry_reply_t>(xcb_get_geometry(c, window).sequence);
        auto origin = wait<xcb_translate_coordinates_reply_t>(
            xcb_translate_coordinates(c, window, root, 0, 0).sequence);
        if (!geometry || !origin)
            return std::nullopt;
        const Extents e = extents(window);
        // Example: a client at root (100, 50), 800×600, with extents 2, 2, 30, 2 gives the frame
        // (98, 20, 804, 632).
        return QRectF(origin->dst_x - e.left, origin->dst_y - e.top, geometry->width + e.left + e.right,
            geometry->height + e.top + e.bottom);
    }

    // Waits until the window manager configures the window (a real or synthetic ConfigureNotify),
    // for the time-out at most.
    void awaitConfigure(xcb_window_t window)
    {
        xcb_flush(c);
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(replyTimeoutMs);
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
                // Any ConfigureNotify for this window ends the wait, including the synthetic one a
                // window manager sends; every other event is thrown away.
                const bool configured = (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY
                    && reinterpret_cast<xcb_configure_notify_event_t *>(event)->window == window;
                std::free(event);
                if (configured)
                    return;
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
                      .count();
            if (xcb_connection_has_error(c) || left <= 0)
                return;
            pollfd fd {xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&fd, 1, int(std::min<long long>(left, 10)));
        }
    }

    void drainEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c))
            std::free(event);
    }
};

// Every screen's geometry change, including screens added later, refreshes the primary's place;
// m_context owns these connections, so they end with this object.
X11WindowAccess::X11WindowAccess()
{
    followPrimaryScreen();
    if (qGuiApp) {
        QObject::connect(
            qGuiApp, &QGuiApplication::primaryScreenChanged, &m_context, [this] { followPrimaryScreen(); });
        for (QScreen *screen : QGuiApplication::screens())
            QObject::connect(
                screen, &QScreen::geometryChanged, &m_context, [this] { followPrimaryScreen(); });
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &m_context, [this](QScreen *screen) {
            QObject::connect(
                screen, &QScreen::geometryChanged, &m_context, [this] { followPrimaryScreen(); });
        });
    }
}

X11WindowAccess::~X11WindowAccess() = default;

void X11WindowAccess::followPrimaryScreen()
{
    const QScreen *primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!primary)
        return;
    // A non-positive ratio falls back to 1, which keeps the division in fromRoot defined.
    const double ratio = primary->devicePixelRatio() > 0 ? primary->devicePixelRatio() : 1.0;
    m_ratio = ratio;
    // Stored in device pixels: a primary at logical (1920, 0) with ratio 2 sits at root x 3840.
    m_primaryX = primary->geometry().x() * ratio;
    m_primaryY = primary->geometry().y() * ratio;
}

QPointF X11WindowAccess::toRoot(Point point) const
{
    // Example: ratio 2 and primary at (3840, 0) turn logical (10, 20) into root (3860, 40);
    // fromRoot reverses it.
    return {point.x * m_ratio + m_primaryX, point.y * m_ratio + m_primaryY};
}

Point X11WindowAccess::fromRoot(QPointF pixels) const
{
    return {(pixels.x() - m_primaryX) / m_ratio, (pixels.y() - m_primaryY) / m_ratio};
}

X11WindowAccess::Connection *X11WindowAccess::connection()
{
    // An existing connection is reused; once it has failed, this returns null and never
    // reconnects.
    if (m_connection)
        return xcb_connection_has_error(m_connection->c) ? nullptr : m_connection.get();
    m_connection = std::make_unique<Connection>();
    Connection &x = *m_connection;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    int screenNumber = 0;
    // A null display name uses DISPLAY, and screenNumber comes back as the default screen whose
    // root is chosen below.
    x.c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x.c))
        return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return nullptr;
    x.root = it.data->root;
    x.stacking = x.intern("_NET_CLIENT_LIST_STACKING");
    x.frameExtents = x.intern("_NET_FRAME_EXTENTS");
    x.pid = x.intern("_NET_WM_PID");
    x.wmState = x.intern("WM_STATE");
    x.windowType = x.intern("_NET_WM_WINDOW_TYPE");
    x.desktopType = x.intern("_NET_WM_WINDOW_TYPE_DESKTOP");
    x.moveResize = x.intern("_NET_MOVERESIZE_WINDOW");
    return m_connection.get();
}

SplitWindowProbe X11WindowAccess::probe(Point point, qint32 ownPid)
{
    Connection *x = connection();
    if (!x)
        return {std::nullopt, std::nullopt, 0, std::nullopt, u"sem conexão com o X"_s};
    // Clears events left by an earlier setFrame so they do not pile up on this connection.
    x->drainEvents();
    const QPointF p = toRoot(point);
    const QList<uint32_t> stacking = x->values(x->root, x->stacking, XCB_ATOM_WINDOW);
    // Bottom to top in the list: the topmost holder of the point wins.
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
        const xcb_window_t window = *it;
        auto attributes
            = x->wait<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes(x->c, window).sequence);
        // Windows that are not viewable cannot hold the point.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // WM_STATE is typed by its own atom; only state 1 passes, so iconified or withdrawn
        // clients are skipped.
        const QList<uint32_t> state = x->values(window, x->wmState, x->wmState);
        if (state.isEmpty() || state.first() != normalState)
            continue;
        if (x->values(window, x->windowType, XCB_ATOM_ATOM).contains(x->desktopType))
            continue;
        const std::optional<QRectF> frame = x->frame(window);
        // Half-open, as every hit test here.
        if (!frame || p.x() < frame->left() || p.x() >= frame->right() || p.y() < frame->top()
            || p.y() >= frame->bottom())
            continue;
        // A missing _NET_WM_PID reads as 0.
        const qint32 pid = qint32(x->values(window, x->pid, XCB_ATOM_CARDINAL).value(0, 0));
        // A hit on one of Orvi's own windows ends the search, so windows beneath it are never
        // reported.
        if (pid == ownPid)
            return {std::nullopt, std::nullopt, ownPid, std::nullopt, u"elemento do próprio Orvi"_s};
        const Extents e = x->extents(window);
        std::optional<QString> role;
        // With frame top 20 and a top extent of 30, points at y 20 to 49 are on the title bar.
        if (p.y() < frame->top() + e.top)
            role = u"AXTitleBar"_s;
        // The handle is the client window, and the origin is the frame's top-left turned back into
        // logical coordinates.
        return {SplitWindowHandle(window), role, pid, fromRoot(frame->topLeft()), {}};
    }
    return {std::nullopt, std::nullopt, 0, std::nullopt, u"nenhuma janela no ponto"_s};
}

std::optional<Point> X11WindowAccess::position(SplitWindowHandle window)
{
    Connection *x = connection();
    if (!x)
        return std::nullopt;
    x->drainEvents();
    const std::optional<QRectF> frame = x->frame(xcb_window_t(window));
    return frame ? std::optional(fromRoot(frame->topLeft())) : std::nullopt;
}

std::optional<Size> X11WindowAccess::size(SplitWindowHandle window)
{
    Connection *x = connection();
    if (!x)
        return std::nullopt;
    x->drainEvents();
    const std::optional<QRectF> frame = x->frame(xcb_window_t(window));
    const double ratio = m_ratio;
    // Returned in logical units: an 804-pixel-wide frame at ratio 2 is 402 wide.
    return frame ? std::optional(Size {frame->width() / ratio, frame->height() / ratio}) : std::nullopt;
}

WindowFrameWrite X11WindowAccess::setFrame(SplitWindowHandle handle, const Rect &target)
{
    Connection *x = connection();
    if (!x)
        return {};
    const auto window = xcb_window_t(handle);
    x->drainEvents();
    const std::optional<QRectF> before = x->frame(window);
    if (!before)
        return {};
    const double ratio = m_ratio;
    const QPointF origin = toRoot(target.origin());
    const QRectF wanted(origin, QSizeF(target.width * ratio, target.height * ratio));
    // Compared as integer rectangles, so a window already in place gets no request and no wait.
    if (wanted.toRect() != before->toRect()) {
        // Hear the window manager's answer on this connection.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // Selecting StructureNotify on the target makes its ConfigureNotify reach this connection
        // for awaitConfigure.
        xcb_change_window_attributes(x->c, window, XCB_CW_EVENT_MASK, &mask);
        const Extents e = x->extents(window);
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = x->moveResize;
        event.data.data32[0] = northWestGravity | moveResizeFlags;
        event.data.data32[1] = uint32_t(qRound(wanted.x()));
        event.data.data32[2] = uint32_t(qRound(wanted.y()));
        // The message carries the client's size, so the frame's extents come off: a wanted width
        // of 804 with extents 2 and 2 asks for 800, and never less than 1.
        event.data.data32[3] = uint32_t(std::max(1.0, std::round(wanted.width() - e.left - e.right)));
        event.data.data32[4] = uint32_t(std::max(1.0, std::round(wanted.height() - e.top - e.bottom)));
        // Sent to the root with substructure redirect so that the window manager receives it.
        xcb_send_event(x->c, 0, x->root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&event));
        // Returns on the first ConfigureNotify or at the time-out; the frame is read back either
        // way.
        x->awaitConfigure(window);
    }
    const std::optional<QRectF> after = x->frame(window);
    if (!after)
        return {};
    // The move is judged by the caller from the position read back; the size by what the window
    // took.
    const bool sized = std::abs(after->width() - wanted.width()) <= sizeTolerance * ratio
        && std::abs(after->height() - wanted.height()) <= sizeTolerance * ratio;
    // Position is reported as written whenever the frame could be read back; apply checks where it
    // actually went.
    return {true, sized};
}

bool X11WindowAccess::apply(SplitWindowHandle window, const Rect &frame)
{
    const WindowFrameWrite written = setFrame(window, frame);
    if (!written.position || !written.size)
        return false;
    const std::optional<Point> at = position(window);
    // Here the tolerance is in logical units, one unit either way on each axis.
    return at && std::abs(at->x - frame.x) <= sizeTolerance && std::abs(at->y - frame.y) <= sizeTolerance;
}

} // namespace orvi
