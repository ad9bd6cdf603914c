/*
 * Reports whether the X server lists DRI3, DRI2 or NV-GLX, by querying each extension and checking
 * the present flag of its reply.
 */
#include "platform/linux/X11DirectRendering.hpp"

#include <array>
#include <cstdlib>
#include <cstring>

namespace orvi {

bool X11DirectRendering::available(xcb_connection_t *connection)
{
    if (!connection || xcb_connection_has_error(connection))
        return false;
    constexpr std::array names {"DRI3", "DRI2", "NV-GLX"};
    // All asked at once: one round trip.
    std::array<xcb_query_extension_cookie_t, names.size()> cookies {};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_query_extension(connection, uint16_t(std::strlen(names[i])), names[i]);
    bool present = false;
    // Every reply is read and freed, even after one was present, since all three were requested.
    for (const xcb_query_extension_cookie_t cookie : cookies) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        present = present || (reply && reply->present);
        std::free(reply);
    }
    return present;
}

} // namespace orvi
