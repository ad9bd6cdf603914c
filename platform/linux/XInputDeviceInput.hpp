#pragma once

// Pointer, key or touch input the X server delivered to a window as an XInput 2 device event: the
// window and the server's stamp. Qt turns not every such event into one of its own (a wheel notch
// from a device other than the last one moves nothing in Qt's count; a move to where the pointer
// already is makes no move), but each one is input that reached the window.

#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace orvi {

struct XInputDeviceInput {
    uint32_t window = 0;
    uint32_t time = 0;
    friend bool operator==(const XInputDeviceInput &, const XInputDeviceInput &) = default;

    // The input `event` brings, given the XInput extension's major opcode; nothing for any other
    // event (crossings, focus, raw events, device changes, other extensions').
    static std::optional<XInputDeviceInput> from(const xcb_generic_event_t *event, uint8_t xinputOpcode);
};

// A wheel notch the X server delivered to a window through the master pointer: the release of
// button 4 (up), 5 (down), 6 (left) or 7 (right), which XInput 2.1 also makes of a turn of a
// device's scroll axis (XWayland's wheel), with the device it came from, where the pointer was (in
// the window and on the root, in the server's pixels) and the server's stamp.
struct XInputWheelNotch {
    uint32_t window = 0;
    uint32_t time = 0;
    int button = 0;
    uint16_t device = 0;
    double x = 0;
    double y = 0;
    double rootX = 0;
    double rootY = 0;
    friend bool operator==(const XInputWheelNotch &, const XInputWheelNotch &) = default;

    // The notch `event` brings, given the XInput extension's major opcode; nothing for any other event.
    static std::optional<XInputWheelNotch> from(const xcb_generic_event_t *event, uint8_t xinputOpcode);
};

} // namespace orvi
