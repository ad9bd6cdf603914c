/*
 * Keeps a private xcb connection to the display and answers atom, property and window-tree queries
 * over it, each as a blocking request and reply. Every query goes through connection(), which
 * opens a deferred connection on first use; the constructor also queues an open for the next
 * event-loop turn. In dispatched mode, a socket notifier calls readEvents when the socket becomes
 * readable. Waiting for a reply can pull pending events into xcb's queue without the socket
 * signalling again, so each query calls scheduleDispatch, which queues one dispatchQueued to hand
 * those events to onEvent.
 */
#include "platform/linux/XcbConnection.hpp"

#include <QSocketNotifier>

#include <cstdlib>
#include <memory>
#include <utility>

namespace orvi {

namespace {
// xcb allocates replies and events with malloc, so these owners free them with std::free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}
} // namespace

XcbConnection::XcbConnection(QObject *parent)
    : XcbConnection(Events::dispatched, parent)
{
}

XcbConnection::XcbConnection(Events events, QObject *parent)
    : XcbConnection(events, Connect::now, parent)
{
}

XcbConnection::XcbConnection(Events events, Connect when, QObject *parent)
    : QObject(parent)
    , m_events(events)
    , m_deferred(when == Connect::deferred)
{
    if (!m_deferred) {
        open();
        return;
    }
    // The queued call opens the connection only if first use has not already done so, because
    // open() clears m_deferred.
    QMetaObject::invokeMethod(
        this, [this] { connection(); }, Qt::QueuedConnection);
}

void XcbConnection::open()
{
    // The flag is cleared first so that a failed open is not retried by every later query. Its old
    // value decides whether onConnected runs.
    const bool deferred = std::exchange(m_deferred, false);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int screenNumber = 0;
    // A null display name makes xcb use DISPLAY and report the screen it names, for example 1 for
    // ":0.1".
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    // A screen number past the last root leaves the iterator empty, so the connection is dropped.
    if (!it.rem) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = it.data->root;
    // Only dispatched mode gets a notifier, and scheduleDispatch does nothing without one, so a
    // readByUser connection never reads events itself.
    if (m_events == Events::dispatched) {
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &XcbConnection::readEvents);
    }
    // onConnected runs only for a deferred open. A Connect::now open happens inside the
    // constructor, before any user could set the callback.
    if (deferred && onConnected)
        onConnected();
}

XcbConnection::~XcbConnection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t XcbConnection::atom(const char *name)
{
    if (!connection())
        return XCB_ATOM_NONE;
    const QByteArray key(name);
    // XCB_ATOM_NONE is never cached, so a failed lookup is asked again next time.
    if (auto found = m_atoms.constFind(key); found != m_atoms.cend())
        return *found;
    auto r = reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(key.size()), name), nullptr));
    scheduleDispatch();
    const xcb_atom_t result = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (result != XCB_ATOM_NONE)
        m_atoms.insert(key, result);
    return result;
}

QList<uint32_t> XcbConnection::values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    QList<uint32_t> result;
    if (!connection() || !window || property == XCB_ATOM_NONE)
        return result;
    auto r = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 4096), nullptr));
    scheduleDispatch();
    // A property of another format or type gives an empty list rather than misread data.
    if (!r || r->format != 32 || r->type != type)
        return result;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
    const int count = xcb_get_property_value_length(r.get()) / 4;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(data[i]);
    return result;
}

std::optional<uint32_t> XcbConnection::value(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const QList<uint32_t> all = values(window, property, type);
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

QByteArray XcbConnection::bytes(xcb_window_t window, xcb_atom_t property)
{
    if (!connection() || !window || property == XCB_ATOM_NONE)
        return {};
    auto r = reply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    scheduleDispatch();
    if (!r || r->format != 8)
        return {};
    return QByteArray(
        static_cast<const char *>(xcb_get_property_value(r.get())), xcb_get_property_value_length(r.get()));
}

QString XcbConnection::applicationClass(xcb_window_t window)
{
    // WM_CLASS is "instance\0class\0".
    const QList<QByteArray> parts = bytes(window, XCB_ATOM_WM_CLASS).split('\0');
    // For "xterm\0XTerm\0", split gives "xterm", "XTerm" and an empty string, so the class is
    // "XTerm".
    return parts.size() > 1 ? QString::fromLocal8Bit(parts.at(1)) : QString();
}

void XcbConnection::sendRootMessage(xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data)
{
    if (!connection())
        return;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    // The message goes to the root with the substructure masks, which is how EWMH requests reach
    // the window manager. Nothing waits for a reply, so the request is flushed explicitly.
    xcb_send_event(m_connection, 0, m_root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

xcb_window_t XcbConnection::topLevelAncestor(xcb_window_t window)
{
    // Window managers nest clients a level or two deep; the bound only guards a broken tree.
    for (int depth = 0; connection() && window && depth < 16; ++depth) {
        auto r = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        scheduleDispatch();
        if (!r)
            return 0;
        // For a client C inside frame F on the root, the first query gives F and the second finds
        // the root, so F is returned.
        if (r->parent == m_root || r->parent == XCB_WINDOW_NONE)
            return window;
        window = r->parent;
    }
    // 0 when there is no connection, the window is 0, or 16 levels pass without reaching the root.
    return 0;
}

void XcbConnection::readEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // Each event is freed after onEvent returns, so a callback must not keep the pointer.
        auto owned = reply(event);
        if (onEvent)
            onEvent(event);
    }
    if (onBatchEnd)
        onBatchEnd();
}

void XcbConnection::dispatchQueued()
{
    // Cleared before draining, so a query made inside onEvent can schedule another pass.
    m_dispatchScheduled = false;
    if (!m_connection)
        return;
    bool any = false;
    // Takes only events already queued, without reading the socket.
    while (xcb_generic_event_t *event = xcb_poll_for_queued_event(m_connection)) {
        auto owned = reply(event);
        any = true;
        if (onEvent)
            onEvent(event);
    }
    if (any && onBatchEnd)
        onBatchEnd();
}

void XcbConnection::scheduleDispatch()
{
    if (m_dispatchScheduled || !m_notifier)
        return;
    m_dispatchScheduled = true;
    QMetaObject::invokeMethod(this, &XcbConnection::dispatchQueued, Qt::QueuedConnection);
}

} // namespace orvi
