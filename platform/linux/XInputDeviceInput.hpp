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

} // namespace orvi
