#pragma once

// The Wayland clipboard, read through the compositor's data-control (KWin and wlroots compositors
// offer it), on a Wayland connection and a thread of Orvi's own: the compositor tells it of every
// copy when it is made, whichever window has focus; and what Orvi writes is offered there too
// (KWin hands an X11 copy to Wayland only while an X11 window has focus), served from that thread.
// Nothing connects without WAYLAND_DISPLAY, and without data-control the thread ends at once. The
// main thread never waits on the compositor.

#include "platform/Pasteboard.hpp"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace orvi {

class WaylandDataControl {
public:
    // `onSelection` runs on the Wayland thread for each new selection with something on it, with
    // its number; never for the one already there when the reading begins.
    explicit WaylandDataControl(std::function<void(quint64 selection)> onSelection);
    // Ends the reading and waits for its thread.
    ~WaylandDataControl();

    // True while the compositor's selections are being read.
    bool isReading() const { return m_reading; }
    // The MIME types of this selection in the owner's order; none once a newer one replaced it.
    QStringList offeredTypes(quint64 selection) const;
    // The bytes of one offered type under `maxBytes`, waiting on the owner a bounded time; absent
    // once a newer selection replaced this one, or when the read is stopped.
    PasteboardBytes receive(
        quint64 selection, const QString &mimeType, qint64 maxBytes, std::stop_token stop);
    // Makes these entries the Wayland clipboard's, until another copy replaces them. Nothing while
    // not reading.
    void offer(const QList<PasteboardEntry> &entries);

    // How long the owner may send nothing, in milliseconds (the X11 reader waits as long).
    static constexpr int stallTimeoutMs = 2000;

private:
    struct Connection;
    void run();

    std::function<void(quint64)> m_onSelection;
    std::atomic<bool> m_reading {false};
    // The current selection, its number and types, shared with the reads' thread.
    mutable std::mutex m_mutex;
    std::unique_ptr<Connection> m_c;
    int m_wake = -1;
    // Last, so that it goes first: the thread ends before what it uses.
    std::jthread m_thread;
};

} // namespace orvi
