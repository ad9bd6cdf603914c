// A hostile owner of the Wayland clipboard for end-to-end tests, through the compositor's
// data-control (no window, no focus needed). It takes the selection with a text and serves it badly:
//   trickle TEXT MS   every reader gets one byte of TEXT every MS milliseconds, as long as it reads
//   types COUNT TEXT  offers COUNT made-up MIME types with names of 900 bytes, then TEXT as UTF-8
//                     text, which it serves at once
// It prints "ready" once the compositor has the selection, "send TYPE" for each reader and
// "cancelled" once another copy replaced it; it ends when cancelled with no reader left, and after two
// minutes whatever happens.
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {
wl_seat *seat;
zwlr_data_control_manager_v1 *manager;
std::string text;
bool trickle = false;
bool cancelled = false;
// Readers being trickled to, and how many bytes each got.
struct Reader {
    int fd;
    size_t sent;
};
std::vector<Reader> readers;

void globalAdded(void *, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    if (!seat && strcmp(interface, wl_seat_interface.name) == 0)
        seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_data_control_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}
void globalRemoved(void *, wl_registry *, uint32_t) { }
const wl_registry_listener registryListener = {globalAdded, globalRemoved};

void send(void *, zwlr_data_control_source_v1 *, const char *mimeType, int32_t fd)
{
    printf("send %s\n", mimeType);
    if (strncmp(mimeType, "text/plain", 10) != 0) {
        close(fd);
        return;
    }
    if (trickle) {
        readers.push_back({fd, 0});
        return;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0)
            break;
        done += size_t(put);
    }
    close(fd);
}
void sourceCancelled(void *, zwlr_data_control_source_v1 *)
{
    cancelled = true;
    printf("cancelled\n");
}
const zwlr_data_control_source_v1_listener sourceListener = {send, sourceCancelled};

// Sends what the connection holds, waiting while the compositor's side of the socket is full.
bool flush(wl_display *display)
{
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN)
            return false;
        pollfd out {wl_display_get_fd(display), POLLOUT, 0};
        poll(&out, 1, 1000);
    }
    return true;
}

double seconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || (strcmp(argv[1], "trickle") != 0 && strcmp(argv[1], "types") != 0)) {
        fprintf(stderr, "usage: %s trickle TEXT MS | types COUNT TEXT\n", argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    trickle = strcmp(argv[1], "trickle") == 0;
    text = trickle ? argv[2] : argv[3];
    const int intervalMs = trickle ? atoi(argv[3]) : 0;
    const int typeCount = trickle ? 0 : atoi(argv[2]);

    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "the compositor offers no seat or no data-control\n");
        return 1;
    }
    zwlr_data_control_device_v1 *device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_source_v1 *source = zwlr_data_control_manager_v1_create_data_source(manager);
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, nullptr);
    for (int i = 0; i < typeCount; ++i) {
        std::string name = "application/x-orvi-hostile-" + std::to_string(i) + "-";
        name.resize(900, 'x');
        zwlr_data_control_source_v1_offer(source, name.c_str());
        // The client's own buffer holds 4 KB: it goes out a few names at a time.
        if (i % 3 == 2 && !flush(display))
            return 1;
    }
    zwlr_data_control_source_v1_offer(source, "text/plain;charset=utf-8");
    zwlr_data_control_source_v1_offer(source, "text/plain");
    zwlr_data_control_device_v1_set_selection(device, source);
    if (!flush(display) || wl_display_roundtrip(display) < 0)
        return 1;
    printf("ready\n");

    const double end = seconds() + 120;
    double nextByte = seconds();
    while (seconds() < end && !(cancelled && readers.empty())) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        if (!flush(display)) {
            wl_display_cancel_read(display);
            return 1;
        }
        pollfd in {wl_display_get_fd(display), POLLIN, 0};
        const int waitMs = readers.empty() ? 100 : std::max(0, int((nextByte - seconds()) * 1000));
        if (poll(&in, 1, waitMs) > 0) {
            if (wl_display_read_events(display) < 0)
                return 1;
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0)
            return 1;
        if (!readers.empty() && seconds() >= nextByte) {
            nextByte = seconds() + intervalMs / 1000.0;
            for (auto it = readers.begin(); it != readers.end();) {
                const char byte = text[it->sent % text.size()];
                if (write(it->fd, &byte, 1) == 1) {
                    ++it->sent;
                    ++it;
                } else {
                    printf("reader gone after %zu bytes\n", it->sent);
                    close(it->fd);
                    it = readers.erase(it);
                }
            }
        }
    }
    return 0;
}
