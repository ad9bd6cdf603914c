#include "platform/linux/QtPasteboard.hpp"

#include "core/Pasteboard/PasteboardMarker.hpp"
#include "core/Pasteboard/X11ClipboardChange.hpp"
#include "platform/linux/BoundedPipeRead.hpp"
#include "platform/linux/WaylandClipboardContents.hpp"
#include "platform/linux/X11ClipboardContents.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Without X: the contents through QClipboard, on the main thread.
class QtClipboardContents final : public PasteboardContents {
public:
    QtClipboardContents(const QtPasteboard &pasteboard, std::stop_token stop)
        : m_pasteboard(pasteboard)
        , m_stop(std::move(stop))
    {
    }
    QStringList types() override { return m_stop.stop_requested() ? QStringList() : m_pasteboard.types(); }
    std::optional<PasteboardOwner> owner() override { return std::nullopt; }
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override
    {
        return PasteboardBytes::bounded(
            m_stop.stop_requested() ? std::nullopt : m_pasteboard.data(type), maxBytes);
    }

private:
    const QtPasteboard &m_pasteboard;
    std::stop_token m_stop;
};

// An X11 window has the keyboard (XWayland names it active): KWin hands an X11 copy to Wayland
// then, and only then.
bool x11WindowActive()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const char name[] = "_NET_ACTIVE_WINDOW";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> active(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return active && xcb_get_property_value_length(active.get()) == 4
        && *static_cast<const xcb_window_t *>(xcb_get_property_value(active.get())) != XCB_WINDOW_NONE;
}

// The X11 clipboard's owner names its process, another than Orvi's: an X11 program's copy.
bool x11ClipboardOwnerNamed()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const auto owned = [](auto *reply) {
        return std::unique_ptr<std::remove_pointer_t<decltype(reply)>, decltype(&std::free)>(
            reply, &std::free);
    };
    const char clipboardName[] = "CLIPBOARD";
    const char pidName[] = "_NET_WM_PID";
    const xcb_intern_atom_cookie_t clipboardAsked
        = xcb_intern_atom(c, 1, sizeof clipboardName - 1, clipboardName);
    const xcb_intern_atom_cookie_t pidAsked = xcb_intern_atom(c, 1, sizeof pidName - 1, pidName);
    const auto clipboard = owned(xcb_intern_atom_reply(c, clipboardAsked, nullptr));
    const auto pidAtom = owned(xcb_intern_atom_reply(c, pidAsked, nullptr));
    if (!clipboard || !pidAtom || clipboard->atom == XCB_ATOM_NONE || pidAtom->atom == XCB_ATOM_NONE)
        return false;
    const auto owner
        = owned(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard->atom), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return false;
    const auto pid = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, owner->owner, pidAtom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!pid || xcb_get_property_value_length(pid.get()) != 4)
        return false;
    const uint32_t value = *static_cast<const uint32_t *>(xcb_get_property_value(pid.get()));
    return value != 0 && qint64(value) != QCoreApplication::applicationPid();
}
} // namespace

QtPasteboard::QtPasteboard(QClipboard *clipboard, MainQueue &queue, QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
    , m_wayland(queue, [this](quint64 selection) {
        QMetaObject::invokeMethod(
            this, [this, selection] { waylandSelected(selection); }, Qt::QueuedConnection);
    })
{
    connect(m_clipboard, &QClipboard::dataChanged, this, [this] {
        // Our own write is counted once, by write().
        if (m_writing)
            return;
        // Where an X11 window is open, sway's XWayland takes the X11 clipboard for each Wayland copy,
        // Orvi's included, whichever window has focus (and serves it to a focused X11 window only):
        // the reader saw that copy, and its mirror, arriving before or after it, must not take the
        // copy's place. An xclip copy reaches the reader through Wayland the same way.
        const bool besideReader = m_wayland.isReading();
        if (!X11ClipboardChange::counts(besideReader, besideReader && x11ClipboardOwnerNamed()))
            return;
        ++m_changeCount;
        m_waylandSelection.reset();
        m_written.reset();
        m_changed.notify();
        // A copy that replaced one the compositor could not hand over lets its reader connect again.
        m_wayland.retry();
    });
}

void QtPasteboard::waylandSelected(quint64 selection)
{
    ++m_changeCount;
    m_waylandSelection = selection;
    m_changed.notify();
}

QtPasteboard::~QtPasteboard()
{
    m_closing.request_stop();
}

const QMimeData *QtPasteboard::contents() const
{
    return m_written ? m_written.get() : m_clipboard->mimeData(QClipboard::Clipboard);
}

QStringList QtPasteboard::types() const
{
    const QMimeData *mime = contents();
    if (!mime)
        return {};
    QStringList types;
    for (const QString &format : mime->formats())
        if (!format.isEmpty() && !X11ClipboardContents::isProtocolTarget(format) && !types.contains(format))
            types.append(format);
    const QString concealed = PasteboardMarkers::rawValue(PasteboardMarker::concealed);
    const QString &hint = X11ClipboardContents::passwordManagerHint;
    if (types.contains(hint) && mime->data(hint).trimmed() == "secret" && !types.contains(concealed))
        types.append(concealed);
    return types;
}

std::optional<QByteArray> QtPasteboard::data(const QString &type) const
{
    const QMimeData *mime = contents();
    if (!mime || !mime->hasFormat(type))
        return std::nullopt;
    return mime->data(type);
}

qint64 QtPasteboard::write(const QList<PasteboardEntry> &entries)
{
    auto *mime = new QMimeData;
    for (const PasteboardEntry &entry : entries) {
        mime->setData(entry.type, entry.data);
        // Linux clipboard histories know the concealed marker by the password managers' hint.
        if (entry.type == PasteboardMarkers::rawValue(PasteboardMarker::concealed))
            mime->setData(X11ClipboardContents::passwordManagerHint, "secret");
    }
    QList<PasteboardEntry> offered;
    m_written = std::make_unique<QMimeData>();
    for (const QString &format : mime->formats()) {
        offered.append({format, mime->data(format)});
        m_written->setData(format, mime->data(format));
    }
    m_writing = true;
    m_clipboard->setMimeData(mime, QClipboard::Clipboard);
    m_writing = false;
    // Offered to Wayland by Orvi only where the compositor would not hand it over: both at once leave
    // the two clipboards fighting over it.
    if (m_wayland.isReading() && !x11WindowActive())
        m_wayland.offer(offered);
    m_waylandSelection.reset();
    ++m_changeCount;
    m_changed.notify();
    return m_changeCount;
}

void QtPasteboard::readContents(std::stop_token stop, std::function<void(PasteboardContents &)> read)
{
    if (!m_readConnection)
        m_readConnection.emplace(XcbConnection::Events::readByUser);
    if (!m_readConnection->isValid()) {
        QtClipboardContents contents(*this, std::move(stop));
        read(contents);
        return;
    }
    const PasteboardSource source = m_wayland.isReading() ? PasteboardSource::x11BesideWaylandReader
        : qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")  ? PasteboardSource::x11
                                                          : PasteboardSource::x11InWayland;
    m_reads.run([this, stop = std::move(stop), read = std::move(read), source, wayland = m_waylandSelection] {
        // The offer holds the copy that made this change alone: its read is bounded in time, and a
        // newer change ends it soon after, once its owner had time to send a healthy copy.
        if (wayland) {
            ReadDeadline deadline(WaylandDataControl::readTimeoutMs);
            const std::stop_callback byNewer(
                stop, [&deadline] { deadline.shorten(WaylandDataControl::supersededReadMs); });
            const std::stop_callback byClosing(m_closing.get_token(), [&deadline] { deadline.shorten(0); });
            WaylandClipboardContents contents(m_wayland.offeredTypes(*wayland),
                [this, selection = *wayland, &deadline](const QString &type, qint64 maxBytes) {
                    return m_wayland.receive(selection, type, maxBytes, deadline);
                });
            read(contents);
            return;
        }
        // Stopped by its caller, or by the end of the adapter.
        std::stop_source either;
        const std::stop_callback byCaller(stop, [&either] { either.request_stop(); });
        const std::stop_callback byClosing(m_closing.get_token(), [&either] { either.request_stop(); });
        X11ClipboardContents contents(*m_readConnection, either.get_token(), source);
        read(contents);
    });
}

} // namespace orvi
