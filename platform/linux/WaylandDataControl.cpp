#include "platform/linux/WaylandDataControl.hpp"

#include "core/Pasteboard/OfferedTypes.hpp"
#include "platform/linux/BoundedPipeRead.hpp"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orvi {

struct WaylandDataControl::Connection {
    // An offer of the compositor's and the MIME types it announced.
    struct Offer {
        zwlr_data_control_offer_v1 *proxy = nullptr;
        QStringList types;
    };
    static void destroyOffer(Offer *offer)
    {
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
    // Guarded by the owner's mutex: the reads' thread receives through it.
    Offer *selection = nullptr;
    quint64 number = 0;
    // Guarded by the owner's mutex: the last source offered.
    Source *source = nullptr;
    bool watching = false;
    bool finished = false;

    ~Connection()
    {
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
        static_cast<Offer *>(data)->types.append(QString::fromUtf8(mimeType));
    }

    static void dataOffer(void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *proxy)
    {
        static const zwlr_data_control_offer_v1_listener listener {&Connection::offerType};
        zwlr_data_control_offer_v1_add_listener(proxy, &listener, new Offer {proxy, {}});
    }

    static void selected(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *proxy)
    {
        auto *c = static_cast<Connection *>(data);
        Offer *offer
            = proxy ? static_cast<Offer *>(zwlr_data_control_offer_v1_get_user_data(proxy)) : nullptr;
        quint64 number = 0;
        {
            const std::lock_guard lock(c->owner->m_mutex);
            destroyOffer(std::exchange(c->selection, offer));
            number = ++c->number;
        }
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
            if (source->connection->source == source)
                source->connection->source = nullptr;
        }
        zwlr_data_control_source_v1_destroy(proxy);
        delete source;
    }

    static void finish(void *data, zwlr_data_control_device_v1 *)
    {
        static_cast<Connection *>(data)->finished = true;
    }
};

WaylandDataControl::WaylandDataControl(std::function<void(quint64 selection)> onSelection)
    : m_onSelection(std::move(onSelection))
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0)
        return;
    m_thread = std::jthread([this] { run(); });
}

WaylandDataControl::~WaylandDataControl()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    if (m_wake >= 0)
        ::close(m_wake);
}

void WaylandDataControl::run()
{
    auto c = std::make_unique<Connection>();
    c->owner = this;
    c->display = wl_display_connect(nullptr);
    if (!c->display)
        return;
    c->queue = wl_display_create_queue(c->display);
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(c->display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), c->queue);
    c->registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    static const wl_registry_listener registryListener {&Connection::global, &Connection::globalRemove};
    wl_registry_add_listener(c->registry, &registryListener, c.get());
    if (wl_display_roundtrip_queue(c->display, c->queue) < 0 || !c->seat || !c->manager)
        return;
    c->device = zwlr_data_control_manager_v1_get_data_device(c->manager, c->seat);
    static const zwlr_data_control_device_v1_listener deviceListener {
        &Connection::dataOffer, &Connection::selected, &Connection::finish, nullptr};
    zwlr_data_control_device_v1_add_listener(c->device, &deviceListener, c.get());
    // What the device is told at once was copied before Orvi watched; a compositor with an empty
    // clipboard tells it nothing, so the first change after is a new copy.
    if (wl_display_roundtrip_queue(c->display, c->queue) < 0)
        return;
    c->watching = true;
    {
        const std::lock_guard lock(m_mutex);
        m_c = std::move(c);
    }
    Connection &connection = *m_c;
    wl_display *display = connection.display;
    m_reading = true;
    bool connected = true;
    while (connected && !connection.finished) {
        if (wl_display_prepare_read_queue(display, connection.queue) != 0) {
            connected = wl_display_dispatch_queue_pending(display, connection.queue) >= 0;
            continue;
        }
        pollfd fds[2] {{wl_display_get_fd(display), POLLIN, 0}, {m_wake, POLLIN, 0}};
        if ((wl_display_flush(display) < 0 && errno != EAGAIN) || (::poll(fds, 2, -1) < 0 && errno != EINTR)
            || fds[1].revents) {
            wl_display_cancel_read(display);
            break;
        }
        if (fds[0].revents & POLLIN) {
            connected = wl_display_read_events(display) >= 0;
        } else {
            wl_display_cancel_read(display);
            connected = !(fds[0].revents & (POLLERR | POLLHUP));
        }
        connected = connected && wl_display_dispatch_queue_pending(display, connection.queue) >= 0;
    }
    m_reading = false;
    const std::lock_guard lock(m_mutex);
    m_c.reset();
}

void WaylandDataControl::offer(const QList<PasteboardEntry> &entries)
{
    QStringList written;
    for (const PasteboardEntry &entry : entries)
        written.append(entry.type);
    const std::lock_guard lock(m_mutex);
    if (!m_c)
        return;
    auto *source = new Connection::Source {
        zwlr_data_control_manager_v1_create_data_source(m_c->manager), entries, m_c.get()};
    static const zwlr_data_control_source_v1_listener listener {&Connection::send, &Connection::cancelled};
    zwlr_data_control_source_v1_add_listener(source->proxy, &listener, source);
    for (const QString &type : OfferedTypes::offer(written))
        zwlr_data_control_source_v1_offer(source->proxy, type.toUtf8().constData());
    zwlr_data_control_device_v1_set_selection(m_c->device, source->proxy);
    // The one replaced is cancelled by the compositor, which ends it.
    m_c->source = source;
    wl_display_flush(m_c->display);
}

QStringList WaylandDataControl::offeredTypes(quint64 selection) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_c || m_c->number != selection || !m_c->selection)
        return {};
    return m_c->selection->types;
}

PasteboardBytes WaylandDataControl::receive(
    quint64 selection, const QString &mimeType, qint64 maxBytes, std::stop_token stop)
{
    int fds[2];
    {
        const std::lock_guard lock(m_mutex);
        if (!m_c || m_c->number != selection || !m_c->selection || !m_c->selection->types.contains(mimeType))
            return {};
        if (::pipe2(fds, O_CLOEXEC) < 0)
            return {};
        zwlr_data_control_offer_v1_receive(m_c->selection->proxy, mimeType.toUtf8().constData(), fds[1]);
        wl_display_flush(m_c->display);
    }
    // The owner holds its own copy of the writing end now: ours goes, so that its close ends the read.
    ::close(fds[1]);
    PasteboardBytes bytes = readPipeBounded(fds[0], maxBytes, stallTimeoutMs, std::move(stop));
    ::close(fds[0]);
    return bytes;
}

} // namespace orvi
