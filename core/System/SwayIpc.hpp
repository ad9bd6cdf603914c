#pragma once

// sway's IPC (the i3 protocol) without the socket: the framing of its messages and the facts Orvi
// reads from its answers. A message is the magic "i3-ipc", its payload's length and its type (each a
// 32-bit integer in the machine's byte order), then a JSON payload. Rectangles are in sway's layout
// pixels: origin at the top-left of the layout, y down (XWayland's root pixels).

#include "core/Geometry/Geometry.hpp"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <expected>
#include <optional>

namespace orvi::SwayIpc {

enum MessageType : quint32 { getWorkspaces = 1, subscribe = 2, getOutputs = 3, getTree = 4 };
// Events carry their kind with the top bit set.
constexpr quint32 eventBit = 0x80000000u;
constexpr quint32 windowEvent = eventBit | 3;
constexpr qsizetype headerSize = 14;
// A longer payload is refused: the tree of a desktop with hundreds of windows is far shorter.
constexpr quint32 maxPayload = 4 * 1024 * 1024;

struct Header {
    quint32 length = 0;
    quint32 type = 0;
    friend bool operator==(const Header &, const Header &) = default;
};

enum class FrameError { badMagic, tooLong };

QByteArray encode(quint32 type, const QByteArray &payload = {});
// The header that starts `bytes`: none while fewer than headerSize bytes have come.
std::expected<std::optional<Header>, FrameError> readHeader(QByteArrayView bytes);

// The area each output leaves to windows, from get_workspaces' answer: the rectangle of the
// workspace it shows (the output less its bars and other reserved edges). Empty when unreadable.
QList<Rect> usableAreas(const QByteArray &workspaces);
// The areas full-screen windows cover now, from get_tree's answer: the output of each visible
// window (or container) in full screen, the whole layout for a global one. Empty when unreadable.
QList<Rect> fullScreenAreas(const QByteArray &tree);
// The rectangle of the output sway has focused, from get_outputs' answer: the one the user works on
// (sway focuses the output its pointer moves onto). None when no active output is focused or the
// answer is unreadable.
std::optional<Rect> focusedOutput(const QByteArray &outputs);
// Whether a window event (its payload) can change what is full screen where.
bool windowEventMatters(const QByteArray &event);

} // namespace orvi::SwayIpc
