// The animation benchmark's frame counter: it asks the X server to report every change drawn into
// a window and counts the frames, a burst of reports less than 4 ms from the previous one being
// part of the same frame. It watches for the given seconds, prints "FRAMES SECONDS LONGEST-GAP-MS
// FIRST-FRAME", and ends: the longest time between two frames (what a stall of the program looks
// like on the screen) and when the first frame came, in seconds since the epoch (0 without one).
// Counting outside the program leaves it unchanged and measures what reaches the screen.
// Usage: orvi_frame_rate WINDOW-ID SECONDS

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>

namespace {

struct Free {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

constexpr uint32_t sameFrameMs = 4;

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID SECONDS\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::strtod(argv[2], nullptr);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    // The server speaks the extension only once its version has been asked.
    Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    if (!version) {
        std::fprintf(stderr, "DAMAGE did not answer\n");
        return 1;
    }
    const xcb_damage_damage_t id = xcb_generate_id(c);
    const xcb_void_cookie_t made
        = xcb_damage_create_checked(c, id, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    if (Reply<xcb_generic_error_t> error(xcb_request_check(c, made)); error) {
        std::fprintf(stderr, "no window 0x%x\n", window);
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point end
        = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    long frames = 0;
    bool seen = false;
    uint32_t last = 0;
    Clock::time_point lastFrame;
    double longestGapMs = 0;
    double firstFrame = 0;
    pollfd fd {xcb_get_file_descriptor(c), POLLIN, 0};
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        poll(&fd, 1, int(left) + 1);
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            const Reply<xcb_generic_event_t> owned(event);
            if ((event->response_type & 0x7f) != damage->first_event + XCB_DAMAGE_NOTIFY)
                continue;
            const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (!seen || notify->timestamp - last >= sameFrameMs) {
                ++frames;
                const Clock::time_point at = Clock::now();
                if (frames == 1)
                    firstFrame
                        = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                              .count();
                else
                    longestGapMs = std::max(
                        longestGapMs, std::chrono::duration<double, std::milli>(at - lastFrame).count());
                lastFrame = at;
            }
            seen = true;
            last = notify->timestamp;
        }
        if (xcb_connection_has_error(c))
            break;
    }
    std::printf("%ld %g %.1f %.6f\n", frames, seconds, longestGapMs, firstFrame);
    xcb_disconnect(c);
    return 0;
}
