/*
 * Raises the caller's windows back to the top whenever another program's window sits above one of
 * them, using an X connection whose events are dispatched to callbacks. Events only set a flag,
 * and the check runs once per batch, so a burst of notifications costs one tree query. check walks
 * the root's children bottom to top. mayRaise keeps a sliding log of raise times that caps how
 * often raising happens.
 */
#include "platform/linux/X11StackingGuard.hpp"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <utility>

namespace orvi {

namespace {
Q_LOGGING_CATEGORY(stackingLog, "orvi.stacking")
} // namespace

X11StackingGuard::X11StackingGuard(std::function<QList<xcb_window_t>()> ours, QObject *parent)
    : QObject(parent)
    , m_x(XcbConnection::Events::dispatched, XcbConnection::Connect::deferred)
    , m_ours(std::move(ours))
{
    m_clock.start();
    // Subscribes on the root once the deferred connection is up; substructure-notify is what
    // delivers ConfigureNotify and MapNotify for top-level windows.
    m_x.onConnected = [this] {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x.get(), m_x.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x.get());
    };
    m_x.onEvent = [this](const xcb_generic_event_t *event) {
        // Masking with 0x7f drops the synthetic-event bit, so events sent by other clients count
        // too.
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CONFIGURE_NOTIFY || type == XCB_MAP_NOTIFY)
            m_pending = true;
    };
    m_x.onBatchEnd = [this] {
        if (std::exchange(m_pending, false))
            check();
    };
}

void X11StackingGuard::check()
{
    xcb_connection_t *c = m_x.get();
    const QList<xcb_window_t> ours = m_ours();
    if (!c || ours.isEmpty())
        return;
    auto tree = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>(
        xcb_query_tree_reply(c, xcb_query_tree(c, m_x.root()), nullptr), &std::free);
    m_x.scheduleDispatch();
    if (!tree)
        return;
    // Orvi's other windows (its menus) may stay above the panel.
    QList<xcb_window_t> own;
    for (const QWindow *window : QGuiApplication::allWindows())
        if (window->handle())
            own.append(static_cast<xcb_window_t>(window->winId()));
    // Bottom to top: is one of ours below another program's window?
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    bool oursSeen = false;
    bool buried = false;
    // Example, bottom to top: A (ours), B (an Orvi menu), C (foreign). A sets oursSeen, B is in
    // own so nothing is buried, and C sets buried and ends the loop.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()) && !buried; ++i) {
        oursSeen = oursSeen || ours.contains(children[i]);
        buried = oursSeen && !own.contains(children[i]);
    }
    if (!buried || !mayRaise())
        return;
    for (const xcb_window_t window : ours) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(c);
}

bool X11StackingGuard::mayRaise()
{
    const qint64 now = m_clock.elapsed();
    // Dropping times older than raiseWindowMs means at most maxRaises raises fall in any 2000 ms
    // span; with ten logged there, the eleventh is refused.
    while (!m_raises.isEmpty() && now - m_raises.first() > raiseWindowMs)
        m_raises.removeFirst();
    if (m_raises.size() >= maxRaises) {
        if (!std::exchange(m_warned, true))
            qCWarning(stackingLog) << "another window keeps rising above Orvi's; raising less often";
        return false;
    }
    m_warned = false;
    m_raises.append(now);
    return true;
}

} // namespace orvi
