#pragma once

// The Wayland clipboard, read through the compositor's data-control (KWin and wlroots compositors
// offer it), on a Wayland connection and a thread of Orvi's own: the compositor tells it of every
// copy when it is made, whichever window has focus; and what Orvi writes is offered there too
// (KWin hands an X11 copy to Wayland only while an X11 window has focus), served from that thread.
// Nothing connects without WAYLAND_DISPLAY, and without data-control the thread ends at once. The
// main thread never waits on the compositor.
//
// A compositor ends a client whose events it cannot hand over (an offer of hundreds of types fills
// the socket), and ends it again at each connection while that offer is the clipboard's: the loss
// is logged and the connection made again after growing waits, a bounded number of times; given up
// on, it is tried once more at each copy seen on X11 (the one that replaced such an offer).

#include "platform/MainQueue.hpp"
#include "platform/Pasteboard.hpp"

#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace orvi {

class ReadDeadline;

class WaylandDataControl {
public:
    // `onSelection` runs on the Wayland thread for each new selection with something on it, with
    // its number; never for the one already there when the first connection begins (one there when
    // a connection is made again may have been copied while there was none).
    WaylandDataControl(MainQueue &queue, std::function<void(quint64 selection)> onSelection);
    // Ends the reading and waits for its thread.
    ~WaylandDataControl();

    // True while the compositor's selections are being read.
    bool isReading() const { return m_reading; }
    // The MIME types of this selection in the owner's order; none once a newer one replaced it.
    QStringList offeredTypes(quint64 selection) const;
    // The bytes of one offered type under `maxBytes`, waiting on the owner until the deadline and
    // a bounded time for each part (unfinished past either); absent once a newer selection
    // replaced this one.
    PasteboardBytes receive(
        quint64 selection, const QString &mimeType, qint64 maxBytes, const ReadDeadline &deadline);
    // Makes these entries the Wayland clipboard's, until another copy replaces them. Nothing while
    // not reading.
    void offer(const QList<PasteboardEntry> &entries);
    // A copy was seen on X11: a connection given up on, or waiting for its next try, is made now.
    void retry();

    // How long the owner may send nothing, in milliseconds (the X11 reader waits as long).
    static constexpr int stallTimeoutMs = 2000;
    // How long the read of one copy may take, however the owner sends, in milliseconds.
    static constexpr int readTimeoutMs = 10'000;
    // How long a read goes on once a newer copy came, in milliseconds: a healthy owner has sent a
    // text or a picture by then.
    static constexpr int supersededReadMs = 1000;
    // The types kept of one offer; past them, only those Orvi reads.
    static constexpr qsizetype maxOfferedTypes = 64;
    // The waits before each new connection after a loss, in seconds; past the last, it is given up.
    static constexpr std::array<double, 5> reconnectWaits {1, 2, 4, 8, 16};

private:
    struct Connection;
    // Why a connection's thread ended.
    struct Ending {
        enum class Kind { asked, noDataControl, lost };
        Kind kind = Kind::asked;
        QString reason;
        // Its first selections were read: the compositor served it for a while.
        bool served = false;
    };
    void connect();
    Ending run(bool reportCurrent);
    // Reads and handles the compositor's events until `done` holds; how it ended otherwise.
    std::optional<Ending> pump(Connection &c, const std::function<bool()> &done);
    void ended(const Ending &ending);

    MainQueue &m_queue;
    std::function<void(quint64)> m_onSelection;
    std::atomic<bool> m_reading {false};
    std::atomic<bool> m_closing {false};
    // The current selection, its number and types, shared with the reads' thread. Numbers go on
    // across connections.
    mutable std::mutex m_mutex;
    std::unique_ptr<Connection> m_c;
    quint64 m_number = 0;
    // Wakes the connection's thread: to end it, or to send what another thread queued.
    int m_wake = -1;
    // Main thread only: connections made so far, failed ones since the last that served, and the
    // wait for the next.
    int m_connections = 0;
    int m_failures = 0;
    WorkItem m_nextTry;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Last, so that it goes first: the thread ends before what it uses.
    std::jthread m_thread;
};

} // namespace orvi
