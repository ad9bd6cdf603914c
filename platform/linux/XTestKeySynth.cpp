#include "platform/linux/XTestKeySynth.hpp"

#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xtest.h>

namespace orvi {

namespace {
constexpr quint32 keysymControlL = 0xffe3;
constexpr quint32 keysymV = 0x0076;
constexpr quint16 heldModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The first keycode whose unshifted column of the first group holds `keysym`.
std::optional<xcb_keycode_t> keycodeOf(xcb_connection_t *c, quint32 keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const auto count = static_cast<quint8>(setup->max_keycode - setup->min_keycode + 1);
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr),
        &std::free);
    if (!reply || reply->keysyms_per_keycode == 0)
        return std::nullopt;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int n = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    for (int i = 0; i < n; i += reply->keysyms_per_keycode)
        if (syms[i] == keysym)
            return static_cast<xcb_keycode_t>(setup->min_keycode + i / reply->keysyms_per_keycode);
    return std::nullopt;
}

bool fake(xcb_connection_t *c, quint8 type, xcb_keycode_t code, xcb_window_t root)
{
    const xcb_void_cookie_t cookie
        = xcb_test_fake_input_checked(c, type, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    const Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie), &std::free);
    return !error;
}
} // namespace

XTestKeySynth::XTestKeySynth() = default;

XcbConnection &XTestKeySynth::x() const
{
    if (!m_x)
        m_x.emplace();
    return *m_x;
}

bool XTestKeySynth::isAvailable() const
{
    XcbConnection &x = this->x();
    if (!x.isValid())
        return false;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(x.get(), &xcb_test_id);
    x.scheduleDispatch();
    return extension && extension->present;
}

bool XTestKeySynth::modifiersHeld() const
{
    XcbConnection &x = this->x();
    if (!x.isValid())
        return false;
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr), &std::free);
    x.scheduleDispatch();
    return reply && (reply->mask & heldModifiers) != 0;
}

bool XTestKeySynth::postPaste()
{
    XcbConnection &x = this->x();
    xcb_connection_t *c = x.get();
    if (!c)
        return false;
    const auto control = keycodeOf(c, keysymControlL);
    const auto v = keycodeOf(c, keysymV);
    const bool controlDown = control && v && fake(c, XCB_KEY_PRESS, *control, x.root());
    bool sent = controlDown && fake(c, XCB_KEY_PRESS, *v, x.root()) && fake(c, XCB_KEY_RELEASE, *v, x.root());
    // Never leave Control held down, whatever failed after it went down.
    if (controlDown)
        sent = fake(c, XCB_KEY_RELEASE, *control, x.root()) && sent;
    xcb_flush(c);
    x.scheduleDispatch();
    return sent;
}

} // namespace orvi
