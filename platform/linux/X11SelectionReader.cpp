#include "platform/linux/X11SelectionReader.hpp"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace orvi {

namespace {
template <typename T> using Owned = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Owned<T> owned(T *raw)
{
    return Owned<T>(raw, &std::free);
}

// Properties are read in pieces of this many 32-bit units (1 MiB), never whole: the buffer of
// the result is the only copy of the data.
constexpr uint32_t propertyPieceUnits = 256 * 1024;

int selectionEventKind(const xcb_generic_event_t *event)
{
    return event->response_type & ~0x80;
}
} // namespace

// One request: a window of its own that receives the data, gone (and with it any transfer its
// owner was still making) when the request ends.
struct X11SelectionReader::Transfer {
    Transfer(XcbConnection &x, std::stop_token stop)
        : c(x.get())
        , stop(std::move(stop))
        , window(xcb_generate_id(c))
        , property(x.atom("ORVI_SELECTION"))
        , clipboard(x.atom("CLIPBOARD"))
    {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, x.root(), 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }
    ~Transfer()
    {
        xcb_destroy_window(c, window);
        xcb_flush(c);
    }
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    // Asks the owner for `target`; false when it refuses or does not answer in time.
    bool convert(xcb_atom_t target)
    {
        xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
        const auto notify = waitFor([this](const xcb_generic_event_t *event) {
            return selectionEventKind(event) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor == window;
        });
        return notify
            && reinterpret_cast<const xcb_selection_notify_event_t *>(notify.get())->property
            != XCB_ATOM_NONE;
    }

    // The owner put a new value into the property (the next piece of an incremental transfer).
    bool waitForNewValue()
    {
        return bool(waitFor([this](const xcb_generic_event_t *event) {
            if (selectionEventKind(event) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            return notify->window == window && notify->atom == property
                && notify->state == XCB_PROPERTY_NEW_VALUE;
        }));
    }

    // Type, format and whole length in bytes of the property, without its value.
    Owned<xcb_get_property_reply_t> header() { return get(0, 0); }

    Owned<xcb_get_property_reply_t> get(uint32_t offsetUnits, uint32_t lengthUnits)
    {
        return owned(xcb_get_property_reply(c,
            xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offsetUnits, lengthUnits),
            nullptr));
    }

    // Appends the property's `length` bytes to `out`, piece by piece; false when it changed.
    bool append(QByteArray &out, qint64 length)
    {
        for (qint64 done = 0; done < length;) {
            const auto piece = get(uint32_t(done / 4), propertyPieceUnits);
            const int bytes = piece ? xcb_get_property_value_length(piece.get()) : 0;
            if (bytes <= 0 || done + bytes > length)
                return false;
            out.append(static_cast<const char *>(xcb_get_property_value(piece.get())), bytes);
            done += bytes;
        }
        return true;
    }

    void deleteProperty()
    {
        xcb_delete_property(c, window, property);
        xcb_flush(c);
    }

    // Reads events until `match` takes one; the others belong to no one here and are dropped.
    template <typename Match> Owned<xcb_generic_event_t> waitFor(Match match)
    {
        const QDeadlineTimer deadline(answerTimeoutMs);
        xcb_flush(c);
        for (;;) {
            // Looked at before the events: an owner that answers at once never keeps a stopped read.
            if (stop.stop_requested())
                return owned<xcb_generic_event_t>(nullptr);
            while (xcb_generic_event_t *raw = xcb_poll_for_event(c)) {
                auto event = owned(raw);
                if (match(event.get()))
                    return event;
            }
            const qint64 left = deadline.remainingTime();
            if (xcb_connection_has_error(c) || left <= 0)
                return owned<xcb_generic_event_t>(nullptr);
            pollfd fd {xcb_get_file_descriptor(c), POLLIN, 0};
            if (::poll(&fd, 1, int(std::min<qint64>(left, stopCheckMs))) < 0 && errno != EINTR)
                return owned<xcb_generic_event_t>(nullptr);
        }
    }

    xcb_connection_t *c;
    std::stop_token stop;
    xcb_window_t window;
    xcb_atom_t property;
    xcb_atom_t clipboard;
};

X11SelectionReader::X11SelectionReader(XcbConnection &x, std::stop_token stop)
    : m_x(x)
    , m_stop(std::move(stop))
{
}

std::optional<QList<xcb_atom_t>> X11SelectionReader::targets()
{
    if (!m_x.isValid() || m_stop.stop_requested())
        return std::nullopt;
    Transfer transfer(m_x, m_stop);
    if (!transfer.convert(m_x.atom("TARGETS")))
        return std::nullopt;
    const auto list = transfer.get(0, 4096);
    m_x.scheduleDispatch();
    if (!list || list->format != 32)
        return std::nullopt;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return QList<xcb_atom_t>(atoms, atoms + count);
}

PasteboardBytes X11SelectionReader::read(xcb_atom_t target, qint64 maxBytes)
{
    using Kind = PasteboardBytes::Kind;
    if (!m_x.isValid() || target == XCB_ATOM_NONE || m_stop.stop_requested())
        return {};
    Transfer transfer(m_x, m_stop);
    const bool answered = transfer.convert(target);
    const auto head = answered ? transfer.header() : owned<xcb_get_property_reply_t>(nullptr);
    m_x.scheduleDispatch();
    if (!head || head->type == XCB_ATOM_NONE)
        return {};
    if (head->type != m_x.atom("INCR")) {
        const qint64 length = head->bytes_after;
        if (length > maxBytes) {
            transfer.deleteProperty();
            return {Kind::tooLarge, {}};
        }
        QByteArray bytes;
        bytes.reserve(length);
        const bool whole = transfer.append(bytes, length);
        transfer.deleteProperty();
        if (!whole)
            return {};
        return {Kind::bytes, std::move(bytes)};
    }

    // Incremental: the property holds a lower bound of the size. Deleting it asks for the first
    // piece; an empty piece ends the transfer. A refusal leaves the owner waiting on a window
    // that is gone, which owners give up on.
    const auto hint = transfer.get(0, 1);
    const qint64 announced = hint && xcb_get_property_value_length(hint.get()) == 4
        ? *static_cast<const uint32_t *>(xcb_get_property_value(hint.get()))
        : 0;
    if (announced > maxBytes)
        return {Kind::tooLarge, {}};
    QByteArray bytes;
    bytes.reserve(announced);
    transfer.deleteProperty();
    for (;;) {
        if (!transfer.waitForNewValue())
            return {};
        const auto piece = transfer.header();
        if (!piece)
            return {};
        const qint64 length = piece->bytes_after;
        if (length == 0) {
            transfer.deleteProperty();
            return {Kind::bytes, std::move(bytes)};
        }
        if (bytes.size() + length > maxBytes)
            return {Kind::tooLarge, {}};
        if (!transfer.append(bytes, length))
            return {};
        transfer.deleteProperty();
    }
}

} // namespace orvi
