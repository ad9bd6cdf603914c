#include "platform/linux/XInputDeviceInput.hpp"

#include <xcb/xinput.h>

namespace orvi {

std::optional<XInputDeviceInput> XInputDeviceInput::from(
    const xcb_generic_event_t *event, uint8_t xinputOpcode)
{
    if (!event || xinputOpcode == 0 || (event->response_type & 0x7f) != XCB_GE_GENERIC)
        return std::nullopt;
    const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if (ge->extension != xinputOpcode)
        return std::nullopt;
    switch (ge->event_type) {
    case XCB_INPUT_KEY_PRESS:
    case XCB_INPUT_KEY_RELEASE:
    case XCB_INPUT_BUTTON_PRESS:
    case XCB_INPUT_BUTTON_RELEASE:
    case XCB_INPUT_MOTION:
    case XCB_INPUT_TOUCH_BEGIN:
    case XCB_INPUT_TOUCH_UPDATE:
    case XCB_INPUT_TOUCH_END:
        break;
    default:
        return std::nullopt;
    }
    // Every device event shares the head up to the child window; Qt moves what follows in place.
    const auto *device = reinterpret_cast<const xcb_input_button_press_event_t *>(event);
    return XInputDeviceInput {device->event, device->time};
}

} // namespace orvi
