#pragma once

// Reads the CLIPBOARD selection from its owner over Orvi's own X connection, learning the size
// before the bytes: the length of the property the owner fills, or the size an incremental
// transfer announces. Data over the caller's bound is refused without being read, and data under
// it is read straight into one buffer of its size. Waits for the owner on the calling thread, a
// bounded time for each answer, and gives up as soon as it is stopped. The connection's events are
// read here: it is one whose user reads them, used by one thread at a time.

#include "platform/Pasteboard.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <QList>

#include <optional>
#include <stop_token>

namespace orvi {

class X11SelectionReader {
public:
    X11SelectionReader(XcbConnection &x, std::stop_token stop);

    // The targets the owner offers; none when it does not answer.
    std::optional<QList<xcb_atom_t>> targets();
    // One target's bytes, refused as too large past `maxBytes`; absent when the owner refuses
    // the target or stops answering, or the read is stopped.
    PasteboardBytes read(xcb_atom_t target, qint64 maxBytes);

    // How long one answer of the owner may take, in milliseconds.
    static constexpr int answerTimeoutMs = 2000;
    // How often a wait looks whether the read was stopped, in milliseconds.
    static constexpr int stopCheckMs = 50;

private:
    struct Transfer;
    XcbConnection &m_x;
    std::stop_token m_stop;
};

} // namespace orvi
