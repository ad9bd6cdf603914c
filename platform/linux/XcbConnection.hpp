#pragma once

// A connection of Orvi's own to the X server, apart from Qt's: the event masks it selects are its
// own, so listening to the root window never changes what Qt receives. Events are read on the main
// thread as the socket becomes readable, or left to a user that reads them itself on a thread of
// its own. Invalid (and every query empty) when there is no display.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <xcb/xcb.h>

class QSocketNotifier;

namespace orvi {

class XcbConnection final : public QObject {
    Q_OBJECT
public:
    // Who reads the events: the main thread, handing them to onEvent; or the connection's user.
    enum class Events { dispatched, readByUser };

    // When the server is connected to: at once; or on first use or the event loop's next turn,
    // whichever comes first, so that launch does not wait for the server's answers. A deferred
    // connection belongs to the main thread.
    enum class Connect { now, deferred };

    explicit XcbConnection(QObject *parent = nullptr);
    explicit XcbConnection(Events events, QObject *parent = nullptr);
    XcbConnection(Events events, Connect when, QObject *parent = nullptr);
    ~XcbConnection() override;

    bool isValid() const { return connection() != nullptr; }
    xcb_connection_t *get() const { return connection(); }
    xcb_window_t root() const
    {
        connection();
        return m_root;
    }

    xcb_atom_t atom(const char *name);

    // 32-bit values of a property (CARDINAL, WINDOW, ATOM lists); empty when missing.
    QList<uint32_t> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    std::optional<uint32_t> value(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    // The raw bytes of an 8-bit property of any type.
    QByteArray bytes(xcb_window_t window, xcb_atom_t property);

    // The application class of a client (the second string of WM_CLASS); empty when unset.
    QString applicationClass(xcb_window_t window);

    // Sends an EWMH client message about `window` to the root window.
    void sendRootMessage(xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data);

    // The window whose top-level ancestor (the child of the root) holds it; `window` itself when
    // it is a child of the root; 0 when unknown.
    xcb_window_t topLevelAncestor(xcb_window_t window);

    // Runs once, right after a deferred connection is made: where its user selects the events it
    // wants. Not called when there is no server.
    std::function<void()> onConnected;
    // Receives every event read from the server.
    std::function<void(const xcb_generic_event_t *)> onEvent;
    // Called once the events that were waiting have all been handed to onEvent.
    std::function<void()> onBatchEnd;

    // Reads, on the next turn of the event loop, events that arrived while a request waited for
    // its reply (the socket no longer signals them). The queries above call it for you; call it
    // after any reply you wait for yourself. Nothing when the user reads the events.
    void scheduleDispatch();

private:
    xcb_connection_t *connection() const
    {
        if (m_deferred)
            const_cast<XcbConnection *>(this)->open();
        return m_connection;
    }
    void open();
    void readEvents();
    void dispatchQueued();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QSocketNotifier *m_notifier = nullptr;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    bool m_dispatchScheduled = false;
    Events m_events;
    bool m_deferred = false;
};

} // namespace orvi
