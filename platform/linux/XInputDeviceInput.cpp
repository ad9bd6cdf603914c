#include "platform/linux/XInputDeviceInput.hpp"

#include <xcb/xinput.h>

namespace orvi {

namespace {
// The XInput event of the extension with that opcode, or none.
const xcb_ge_generic_event_t *xinputEvent(const xcb_generic_event_t *event, uint8_t xinputOpcode)
{
    if (!event || xinputOpcode == 0 || (event->response_type & 0x7f) != XCB_GE_GENERIC)
        return nullptr;
    const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    return ge->extension == xinputOpcode ? ge : nullptr;
}

double fromFixed1616(xcb_input_fp1616_t value)
{
    return double(value) / 65536;
}
} // namespace

std::optional<XInputDeviceInput> XInputDeviceInput::from(
    const xcb_generic_event_t *event, uint8_t xinputOpcode)
{
    const xcb_ge_generic_event_t *ge = xinputEvent(event, xinputOpcode);
    if (!ge)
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
    // Every device event shares the head up to the child window.
    const auto *device = reinterpret_cast<const xcb_input_button_press_event_t *>(event);
    return XInputDeviceInput {device->event, device->time};
}

std::optional<XInputWheelNotch> XInputWheelNotch::from(const xcb_generic_event_t *event, uint8_t xinputOpcode)
{
    const xcb_ge_generic_event_t *ge = xinputEvent(event, xinputOpcode);
    if (!ge || ge->event_type != XCB_INPUT_BUTTON_RELEASE)
        return std::nullopt;
    const auto *release = reinterpret_cast<const xcb_input_button_release_event_t *>(event);
    // Qt asks for the slave pointers' events too: each notch comes once through the master pointer
    // (from the device it names) and once more from that device itself.
    if (release->detail < 4 || release->detail > 7 || release->deviceid == release->sourceid)
        return std::nullopt;
    return XInputWheelNotch {release->event, release->time, int(release->detail), release->sourceid,
        fromFixed1616(release->event_x), fromFixed1616(release->event_y), fromFixed1616(release->root_x),
        fromFixed1616(release->root_y)};
}

} // namespace orvi
