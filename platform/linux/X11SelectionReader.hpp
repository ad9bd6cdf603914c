#pragma once

// Reads the CLIPBOARD selection from its owner over Orvi's own X connection, learning the size
// before the bytes: the length of the property the owner fills, or the size an incremental
// transfer announces. Data over the caller's bound is refused without being read, and data under
// it is read straight into one buffer of its size. Waits for the owner on the calling thread, a
// bounded time for each answer.

#include "platform/Pasteboard.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <QList>

#include <optional>

namespace orvi {

class X11SelectionReader {
public:
    explicit X11SelectionReader(XcbConnection &x);

    // The targets the owner offers; none when it does not answer.
    std::optional<QList<xcb_atom_t>> targets();
    // One target's bytes, refused as too large past `maxBytes`; absent when the owner refuses
    // the target or stops answering.
    PasteboardBytes read(xcb_atom_t target, qint64 maxBytes);

    // How long one answer of the owner may take, in milliseconds.
    static constexpr int answerTimeoutMs = 2000;

private:
    struct Transfer;
    XcbConnection &m_x;
};

} // namespace orvi
