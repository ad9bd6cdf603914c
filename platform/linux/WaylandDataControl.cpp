/*
 * Watches and writes the Wayland clipboard through the wlr data-control protocol on a thread of
 * its own. connect() starts a thread running run(), which opens a private event queue, binds a
 * seat and the manager, then pumps events until the compositor ends the device. Offers and their
 * types land in Connection, and each selection bumps a number under the mutex before it is
 * reported through the callback. offer(), offeredTypes() and receive() are called from other
 * threads: they touch the connection only under the mutex, and they wake the pump through the
 * eventfd so that their queued requests get flushed. When the thread ends, ended() runs on the
 * main queue and schedules the next try from reconnectWaits.
 */
#include "platform/linux/WaylandDataControl.hpp"

#include "core/Clipboard/ClipboardPolicy.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Pasteboard/OfferedTypes.hpp"
#include "core/Pasteboard/PasteboardMarker.hpp"
#include "platform/linux/BoundedPipeRead.hpp"
#include "platform/linux/X11ClipboardContents.hpp"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The types a read looks at: kept past the bound on an offer's types.
bool readByOrvi(const QString &type)
{
    // A type stays listed past maxOfferedTypes when it is UTF-8 text, a URI list, PNG, TIFF, the
    // password managers' hint, an Orvi marker, or one of the types the clipboard policy ignores by
    // default.
    return OfferedTypes::utf8TextType({type}) || type == PasteboardTypes::uriList
        || type == PasteboardTypes::png || type == PasteboardTypes::tiff
        || type == X11ClipboardContents::passwordManagerHint || PasteboardMarkers::fromRaw(type)
        || ClipboardPolicy::defaultIgnoredPasteboardTypes().contains(type);
}

QString errnoName(int error)
{
    // strerrorname_np is a GNU extension that gives the symbolic name, such as EPIPE; for a value
    // it does not know it returns null, and the number is shown instead.
    const char *name = strerrorname_np(error);
    return name ? QString::fromLatin1(name) : QString::number(error);
}

// Why the compositor's connection failed, as the display says.
QString displayFailure(wl_display *display, int fallback)
{
    // The display keeps the error that broke it. For EPROTO it also holds the protocol error's
    // code and the interface of the object it hit, shown as "?" when there is none; with no error
    // recorded, the caller's errno is used.
    const int error = wl_display_get_error(display);
    if (error == EPROTO) {
        const wl_interface *interface = nullptr;
        uint32_t id = 0;
        const uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
        return u"erro de protocolo %1 em %2"_s.arg(code).arg(
            QString::fromLatin1(interface ? interface->name : "?"));
    }
    return errnoName(error ? error : fallback);
}
} // namespace

// Owns everything one compositor connection made, from the display down to the offers. Its static
// members are libwayland listener callbacks that run on the connection's thread and get it, an
// Offer or a Source back through their data pointer.
struct WaylandDataControl::Connection {
    // An offer of the compositor's and the MIME types it announced, at most maxOfferedTypes
    // beside those Orvi reads.
    struct Offer {
        zwlr_data_control_offer_v1 *proxy = nullptr;
        QStringList types;
    };
    static void destroyOffer(Offer *offer)
    {
        // A null offer is accepted, so an empty selection can be passed in as it is.
        if (!offer)
            return;
        zwlr_data_control_offer_v1_destroy(offer->proxy);
        delete offer;
    }

    // What Orvi wrote, offered until the compositor cancels it.
    struct Source {
        zwlr_data_control_source_v1 *proxy = nullptr;
        QList<PasteboardEntry> entries;
        Connection *connection = nullptr;
    };

    WaylandDataControl *owner = nullptr;
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    zwlr_data_control_manager_v1 *manager = nullptr;
    zwlr_data_control_device_v1 *device = nullptr;
    // Offers announced and not selected yet: the next selection names one of them.
    std::vector<Offer *> announced;
    // Guarded by the owner's mutex: the reads' thread receives through it.
    Offer *selection = nullptr;
    // Guarded by the owner's mutex: the last source offered.
    Source *source = nullptr;
    // Selections are told to the owner: not those there before the first connection.
    bool watching = false;
    bool finished = false;
    bool synced = false;

    // Teardown runs in reverse order of creation: offers and the source first, then the device,
    // manager, seat, registry and queue, and the display last, since every proxy belongs to it.
    ~Connection()
    {
        for (Offer *offer : announced)
            destroyOffer(offer);
        destroyOffer(selection);
        if (source) {
            zwlr_data_control_source_v1_destroy(source->proxy);
            delete source;
        }
        if (device)
            zwlr_data_control_device_v1_destroy(device);
        if (manager)
            zwlr_data_control_manager_v1_destroy(manager);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (queue)
            wl_event_queue_destroy(queue);
        if (display)
            wl_display_disconnect(display);
    }

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
    {
        auto *c = static_cast<Connection *>(data);
        // The first seat: a desktop session has one.
        if (!c->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
            c->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        // Version 1 is all the clipboard needs; the primary selection is left alone.
        else if (!c->manager && std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
            c->manager = static_cast<zwlr_data_control_manager_v1 *>(
                wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
    static void globalRemove(void *, wl_registry *, uint32_t) { }

    static void offerType(void *data, zwlr_data_control_offer_v1 *, const char *mimeType)
    {
        auto *offer = static_cast<Offer *>(data);
        const QString type = QString::fromUtf8(mimeType);
        // Example: once types holds maxOfferedTypes names, a further text/html is dropped, while
        // image/png is still appended unless it is already there.
        if (offer->types.size() >= maxOfferedTypes && (!readByOrvi(type) || offer->types.contains(type)))
            return;
        offer->types.append(type);
    }

    static void dataOffer(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *proxy)
    {
        // One static listener serves every offer; each offer's own Offer comes back through the
        // data pointer and gathers the types announced for it.
        static const zwlr_data_control_offer_v1_listener listener {&Connection::offerType};
        auto *offer = new Offer {proxy, {}};
        zwlr_data_control_offer_v1_add_listener(proxy, &listener, offer);
        static_cast<Connection *>(data)->announced.push_back(offer);
    }

    static void selected(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *proxy)
    {
        auto *c = static_cast<Connection *>(data);
        Offer *offer = nullptr;
        // The selected offer is kept; the others announced before it are never selected.
        for (Offer *announced : std::exchange(c->announced, {})) {
            if (proxy && announced->proxy == proxy)
                offer = announced;
            else
                destroyOffer(announced);
        }
        quint64 number = 0;
        {
            // The swap and the count happen under the mutex because offeredTypes and receive read
            // both from other threads. Every selection takes a new number, an empty one too, so a
            // number an earlier reader still holds stops matching.
            const std::lock_guard lock(c->owner->m_mutex);
            destroyOffer(std::exchange(c->selection, offer));
            number = ++c->owner->m_number;
        }
        // The callback runs here, on the connection's thread, and only for a non-empty selection
        // once watching is on.
        if (offer && c->watching)
            c->owner->m_onSelection(number);
    }

    // A reader asks for one type: its bytes go through the pipe, waiting on the reader a bounded time.
    static void send(void *data, zwlr_data_control_source_v1 *, const char *mimeType, int32_t fd)
    {
        const auto *source = static_cast<Source *>(data);
        QStringList written;
        for (const PasteboardEntry &entry : source->entries)
            written.append(entry.type);
        // writtenType picks which written entry answers the asked name. When none does, nothing is
        // written, and the fd is still closed, so the reader sees the end at once.
        const std::optional<QString> type = OfferedTypes::writtenType(written, QString::fromUtf8(mimeType));
        for (const PasteboardEntry &entry : source->entries)
            if (type && entry.type == *type) {
                writePipeBounded(fd, entry.data, stallTimeoutMs);
                break;
            }
        ::close(fd);
    }

    static void cancelled(void *data, zwlr_data_control_source_v1 *proxy)
    {
        auto *source = static_cast<Source *>(data);
        {
            const std::lock_guard lock(source->connection->owner->m_mutex);
            // Only the current source is cleared: a replaced source that is cancelled later must
            // not erase the newer one that offer() set.
            if (source->connection->source == source)
                source->connection->source = nullptr;
        }
        zwlr_data_control_source_v1_destroy(proxy);
        delete source;
    }

    static void finish(void *data, zwlr_data_control_device_v1 *)
    {
        // This makes pump's condition in run true, which ends the read loop.
        static_cast<Connection *>(data)->finished = true;
    }

    static void syncDone(void *data, wl_callback *callback, uint32_t)
    {
        static_cast<Connection *>(data)->synced = true;
        // The callback object answers one sync only, so it is destroyed along with its answer.
        wl_callback_destroy(callback);
    }
};

WaylandDataControl::WaylandDataControl(MainQueue &queue, std::function<void(quint64 selection)> onSelection)
    : m_queue(queue)
    , m_onSelection(std::move(onSelection))
{
    // Without a Wayland display the object stays idle: no eventfd and no thread, and retry()
    // refuses while m_wake is negative.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    // The eventfd is nonblocking, so draining it in pump never waits when another wake already
    // emptied it.
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0)
        return;
    connect();
}

WaylandDataControl::~WaylandDataControl()
{
    *m_alive = false;
    // With alive cleared, a posted ended() or a pending try no longer touches this object; the
    // timer is cancelled as well.
    m_nextTry.cancel();
    if (m_thread.joinable()) {
        // m_closing makes pump return on its next turn, and the eventfd write wakes its poll, so
        // the join does not wait on the compositor.
        m_closing = true;
        const uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    if (m_wake >= 0)
        ::close(m_wake);
}

void WaylandDataControl::connect()
{
    // The first connection does not report a selection it finds already there. Every later
    // connection does, since the clipboard may have changed while the connection was down.
    const bool reportCurrent = m_connections++ > 0;
    m_thread = std::jthread([this, reportCurrent] {
        const Ending ending = run(reportCurrent);
        // ended() runs on the main queue behind the shared alive flag, so a thread that finishes
        // after destruction calls nothing.
        m_queue.post([this, alive = m_alive, ending] {
            if (*alive)
                ended(ending);
        });
    });
}

void WaylandDataControl::retry()
{
    // No try is made without an eventfd, while a thread is running, or once the compositor was
    // found to lack data control (m_failures is -1).
    if (m_wake < 0 || m_thread.joinable() || m_failures < 0)
        return;
    m_nextTry.cancel();
    connect();
}

void WaylandDataControl::ended(const Ending &ending)
{
    // The thread has already returned after posting this, so the join does not block.
    m_thread.join();
    switch (ending.kind) {
    case Ending::Kind::asked:
        return;
    case Ending::Kind::noDataControl:
        // Nothing to read here, ever: no more tries.
        m_failures = -1;
        return;
    case Ending::Kind::lost:
        break;
    }
    // A connection that had been serving starts the waits over from the first one.
    if (ending.served)
        m_failures = 0;
    const QString lost
        = u"leitura do clipboard Wayland: conexão com o compositor perdida ("_s + ending.reason + u"); "_s;
    // Example: with three waits, three lost connections that never served schedule tries after the
    // first, second and third wait; the fourth loss stops trying.
    if (m_failures >= qsizetype(reconnectWaits.size())) {
        OrviLog::shared().log(
            u"clipboard"_s, lost + u"sem nova tentativa até a próxima cópia vista no X11"_s);
        return;
    }
    const double wait = reconnectWaits.at(size_t(m_failures++));
    OrviLog::shared().log(u"clipboard"_s, lost + u"nova tentativa em %1 s"_s.arg(wait));
    // The try is skipped when retry() has already started a connection in the meantime.
    m_nextTry = m_queue.after(wait, [this, alive = m_alive] {
        if (*alive && !m_thread.joinable())
            connect();
    });
}

WaylandDataControl::Ending WaylandDataControl::run(bool reportCurrent)
{
    const auto lost = [](const QString &reason, bool served = false) {
        return Ending {Ending::Kind::lost, reason, served};
    };
    auto c = std::make_unique<Connection>();
    c->owner = this;
    c->display = wl_display_connect(nullptr);
    if (!c->display)
        return lost(errnoName(errno));
    c->queue = wl_display_create_queue(c->display);
    // The wrapper puts the registry, and every proxy bound from it, on the private queue, so only
    // this thread dispatches their events.
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(c->display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), c->queue);
    c->registry = wl_display_get_registry(wrapper);
    static const wl_registry_listener registryListener {&Connection::global, &Connection::globalRemove};
    wl_registry_add_listener(c->registry, &registryListener, c.get());
    // Waits until the compositor has answered everything asked so far.
    const auto roundtrip = [this, &c, wrapper]() -> std::optional<Ending> {
        static const wl_callback_listener listener {&Connection::syncDone};
        c->synced = false;
        wl_callback_add_listener(wl_display_sync(wrapper), &listener, c.get());
        return pump(*c, [&c] { return c->synced; });
    };
    // The first roundtrip delivers the registry's globals, so the seat and the manager are known
    // after it.
    std::optional<Ending> failed = roundtrip();
    if (!failed && (!c->seat || !c->manager))
        failed = Ending {Ending::Kind::noDataControl, {}, false};
    if (!failed) {
        c->device = zwlr_data_control_manager_v1_get_data_device(c->manager, c->seat);
        static const zwlr_data_control_device_v1_listener deviceListener {
            &Connection::dataOffer, &Connection::selected, &Connection::finish, nullptr};
        zwlr_data_control_device_v1_add_listener(c->device, &deviceListener, c.get());
        // What the device is told at once was copied before Orvi watched; a compositor with an
        // empty clipboard tells it nothing, so the first change after is a new copy.
        c->watching = reportCurrent;
        // The second roundtrip delivers the device's first offers and selection.
        failed = roundtrip();
    }
    wl_proxy_wrapper_destroy(wrapper);
    if (failed)
        return *failed;
    if (reportCurrent)
        OrviLog::shared().log(u"clipboard"_s, u"leitura do clipboard Wayland retomada"_s);
    c->watching = true;
    {
        const std::lock_guard lock(m_mutex);
        // The connection is published under the mutex; from here on, offer() and receive() may use
        // it.
        m_c = std::move(c);
    }
    m_reading = true;
    const Connection &connection = *m_c;
    // pump returns null once finished is set, and an Ending when the connection breaks or the
    // destructor asks it to close.
    std::optional<Ending> ending = pump(*m_c, [&connection] { return connection.finished; });
    m_reading = false;
    const std::lock_guard lock(m_mutex);
    // The reset happens under the mutex, so a reader holding the lock never sees the connection
    // half destroyed.
    m_c.reset();
    if (!ending)
        return lost(u"o compositor tirou o acesso ao clipboard"_s, true);
    ending->served = true;
    return *ending;
}

std::optional<WaylandDataControl::Ending> WaylandDataControl::pump(
    Connection &c, const std::function<bool()> &done)
{
    wl_display *display = c.display;
    const auto lost = [display](int error) {
        return Ending {Ending::Kind::lost, displayFailure(display, error), false};
    };
    // Follows libwayland's order for reading while other threads send requests: every successful
    // prepare is matched by a read or a cancel before the next turn.
    while (!done()) {
        if (m_closing)
            return Ending {};
        // Events already read for this queue are handled before waiting for more.
        if (wl_display_prepare_read_queue(display, c.queue) != 0) {
            if (wl_display_dispatch_queue_pending(display, c.queue) < 0)
                return lost(errno);
            continue;
        }
        // What is queued goes out; while the socket is full, room in it is waited for as well.
        short out = 0;
        if (wl_display_flush(display) < 0) {
            if (errno != EAGAIN) {
                const int error = errno;
                wl_display_cancel_read(display);
                return lost(error);
            }
            out = POLLOUT;
        }
        // The eventfd wakes the poll when another thread has queued a request or asks to close;
        // the infinite timeout leaves all waking to these two descriptors.
        pollfd fds[2] {{wl_display_get_fd(display), short(POLLIN | out), 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            const int error = errno;
            wl_display_cancel_read(display);
            return lost(error);
        }
        // The eventfd's count is drained so that the next poll blocks again.
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            (void)!::read(m_wake, &count, sizeof count);
        }
        if (fds[0].revents & POLLIN) {
            if (wl_display_read_events(display) < 0)
                return lost(errno);
        } else {
            // With no input, the prepared read must be cancelled; an error or hangup on the socket
            // ends the connection.
            wl_display_cancel_read(display);
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
                return lost(EPIPE);
        }
        // The Connection callbacks run on this thread during this dispatch.
        if (wl_display_dispatch_queue_pending(display, c.queue) < 0)
            return lost(errno);
    }
    return std::nullopt;
}

void WaylandDataControl::offer(const QList<PasteboardEntry> &entries)
{
    QStringList written;
    for (const PasteboardEntry &entry : entries)
        written.append(entry.type);
    const std::lock_guard lock(m_mutex);
    if (!m_c)
        return;
    // The source is made under the mutex because the connection's thread may reset m_c; created
    // from the manager, its events reach the private queue.
    auto *source = new Connection::Source {
        zwlr_data_control_manager_v1_create_data_source(m_c->manager), entries, m_c.get()};
    static const zwlr_data_control_source_v1_listener listener {&Connection::send, &Connection::cancelled};
    zwlr_data_control_source_v1_add_listener(source->proxy, &listener, source);
    // The names announced are the ones OfferedTypes::offer derives from the written types; send
    // later maps an asked name back to one of them.
    for (const QString &type : OfferedTypes::offer(written))
        zwlr_data_control_source_v1_offer(source->proxy, type.toUtf8().constData());
    zwlr_data_control_device_v1_set_selection(m_c->device, source->proxy);
    // The one replaced is cancelled by the compositor, which ends it.
    m_c->source = source;
    // The connection's thread sends it, waiting for room when the socket is full.
    const uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
}

QStringList WaylandDataControl::offeredTypes(quint64 selection) const
{
    const std::lock_guard lock(m_mutex);
    // A stale selection number, a lost connection or an empty selection gives no types.
    if (!m_c || m_number != selection || !m_c->selection)
        return {};
    return m_c->selection->types;
}

PasteboardBytes WaylandDataControl::receive(
    quint64 selection, const QString &mimeType, qint64 maxBytes, const ReadDeadline &deadline)
{
    // An expired deadline answers unfinished without asking the owner.
    if (deadline.hasExpired())
        return {PasteboardBytes::Kind::unfinished, {}};
    int fds[2];
    {
        const std::lock_guard lock(m_mutex);
        // The request is made under the mutex, so a new selection cannot destroy the offer in the
        // meantime.
        if (!m_c || m_number != selection || !m_c->selection || !m_c->selection->types.contains(mimeType))
            return {};
        // A failed pipe gives the same empty answer as a type that was not offered.
        if (::pipe2(fds, O_CLOEXEC) < 0)
            return {};
        // The request carries the pipe's writing end to the copying program; the eventfd write
        // makes the pump flush it.
        zwlr_data_control_offer_v1_receive(m_c->selection->proxy, mimeType.toUtf8().constData(), fds[1]);
        const uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
    }
    // The owner holds its own copy of the writing end now: ours goes, so that its close ends the read.
    ::close(fds[1]);
    // The read is bounded by maxBytes, by stallTimeoutMs between bytes and by the deadline.
    PasteboardBytes bytes = readPipeBounded(fds[0], maxBytes, stallTimeoutMs, deadline);
    ::close(fds[0]);
    return bytes;
}

} // namespace orvi
