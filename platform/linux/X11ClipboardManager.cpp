/*
 * Asks the clipboard manager to take the clipboard's contents. handOver queues the callback, and
 * only the first of a batch sends a SAVE_TARGETS conversion from a hidden window on a separate
 * connection. onEvent matches the answer, and finish reports it to every waiting callback. A timer
 * on the main queue bounds the wait, and finish cancels it so that each batch is answered once.
 */
#include "platform/linux/X11ClipboardManager.hpp"

#include "platform/linux/XcbConnection.hpp"

#include <cstdlib>
#include <utility>

namespace orvi {

namespace {
constexpr const char *kManagerSelection = "CLIPBOARD_MANAGER";
constexpr const char *kSaveTargets = "SAVE_TARGETS";
// The property the manager names in its answer: not None means it has taken the contents.
constexpr const char *kAnswerProperty = "_ORVI_SAVE_TARGETS";
} // namespace

X11ClipboardManager::X11ClipboardManager(MainQueue &mainQueue, double answerBound)
    : m_mainQueue(mainQueue)
    , m_answerBound(answerBound)
{
}

X11ClipboardManager::~X11ClipboardManager()
{
    // The pending timer captures this, so it must not fire after destruction.
    m_bound.cancel();
}

void X11ClipboardManager::handOver(std::function<void(bool taken)> done)
{
    m_waiting.append(std::move(done));
    if (m_waiting.size() > 1)
        return;
    if (!m_connection) {
        m_connection = std::make_unique<XcbConnection>(XcbConnection::Events::dispatched);
        m_connection->onEvent = [this](const xcb_generic_event_t *event) { onEvent(event); };
    }
    xcb_connection_t *c = m_connection->get();
    if (!c) {
        // Answered through the queue, never inside handOver, so callers always hear back later.
        m_bound = m_mainQueue.after(0, [this] { finish(false); });
        return;
    }
    const xcb_atom_t manager = m_connection->atom(kManagerSelection);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, manager), nullptr), &std::free);
    m_connection->scheduleDispatch();
    if (!owner || owner->owner == XCB_NONE) {
        m_bound = m_mainQueue.after(0, [this] { finish(false); });
        return;
    }
    if (!m_window) {
        // The window is made once and reused by later hand-overs.
        m_window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_connection->root(), 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    xcb_convert_selection(c, m_window, manager, m_connection->atom(kSaveTargets),
        m_connection->atom(kAnswerProperty), XCB_CURRENT_TIME);
    xcb_flush(c);
    // A manager that never answers does not hold the quit for ever.
    m_bound = m_mainQueue.after(m_answerBound, [this] { finish(false); });
}

void X11ClipboardManager::onEvent(const xcb_generic_event_t *event)
{
    // The low seven bits are the event code, and the top bit marks an event sent by another
    // client. An answer arriving with nobody waiting is dropped.
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY || m_waiting.isEmpty())
        return;
    const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
    if (notify->requestor != m_window || notify->selection != m_connection->atom(kManagerSelection))
        return;
    finish(notify->property != XCB_NONE);
}

void X11ClipboardManager::finish(bool taken)
{
    m_bound.cancel();
    // Taken out before the callbacks run, so one that calls handOver starts a new batch.
    const QList<std::function<void(bool)>> waiting = std::exchange(m_waiting, {});
    for (const auto &done : waiting)
        done(taken);
}

} // namespace orvi
