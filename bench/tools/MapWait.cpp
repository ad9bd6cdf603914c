// The start-up benchmark's stopwatch. Started before the program it times, it watches the X server
// for a window of the given class mapped at the given size and prints the wall-clock time of that
// moment (CLOCK_REALTIME, ns), then ends. It prints "ready" once it listens, so nothing is missed.
// Usage: orvi_map_wait CLASS WIDTH HEIGHT

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

namespace {

struct Free {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

bool hasClass(xcb_connection_t *c, xcb_window_t w, std::string_view wanted)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply)
        return false;
    // WM_CLASS holds the instance and the class, each ended by a zero.
    const char *data = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    for (int start = 0; start < length;) {
        const std::string_view part(data + start, strnlen(data + start, length - start));
        if (part == wanted)
            return true;
        start += int(part.size()) + 1;
    }
    return false;
}

bool hasSize(xcb_connection_t *c, xcb_window_t w, int width, int height)
{
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    return g && g->width == width && g->height == height;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CLASS WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const std::string_view wanted = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const Reply<xcb_generic_event_t> owned(event);
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            // A top-level window is born under the root; its own map is watched even once a window
            // manager has moved it into a frame.
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (mapped->event != mapped->window)
                break;
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            if (hasClass(c, mapped->window, wanted) && hasSize(c, mapped->window, width, height)) {
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                xcb_disconnect(c);
                return 0;
            }
            break;
        }
        default:
            break;
        }
    }
    xcb_disconnect(c);
    return 1;
}
