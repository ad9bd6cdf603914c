// Fake pointer and keyboard for tests under KWin (org_kde_kwin_fake_input). Reads one command a
// line from stdin and answers "ok" once KWin has processed it, so a test knows the event landed:
//   move X Y          absolute pointer position, global logical pixels
//   press B|release B pointer button, evdev code (272 left)
//   keydown K|keyup K keyboard key, evdev code (1 Esc)
// It stays connected between commands: a button held across lines is a drag.
#include "fake-input-client-protocol.h"

#include <cstdio>
#include <cstring>
#include <wayland-client.h>

static org_kde_kwin_fake_input *fake;

static void global_added(
    void *, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake = static_cast<org_kde_kwin_fake_input *>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

static void global_removed(void *, wl_registry *, uint32_t) { }

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, nullptr);
    wl_display_roundtrip(display);
    if (!fake) {
        fprintf(stderr, "the compositor offers no org_kde_kwin_fake_input v4\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake, "orvi-tests", "end-to-end tests");
    setvbuf(stdout, nullptr, _IOLBF, 0);
    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        double x, y;
        unsigned code;
        if (sscanf(line, "move %lf %lf", &x, &y) == 2)
            org_kde_kwin_fake_input_pointer_motion_absolute(
                fake, wl_fixed_from_double(x), wl_fixed_from_double(y));
        else if (sscanf(line, "press %u", &code) == 1)
            org_kde_kwin_fake_input_button(fake, code, WL_POINTER_BUTTON_STATE_PRESSED);
        else if (sscanf(line, "release %u", &code) == 1)
            org_kde_kwin_fake_input_button(fake, code, WL_POINTER_BUTTON_STATE_RELEASED);
        else if (sscanf(line, "keydown %u", &code) == 1)
            org_kde_kwin_fake_input_keyboard_key(fake, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        else if (sscanf(line, "keyup %u", &code) == 1)
            org_kde_kwin_fake_input_keyboard_key(fake, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        else {
            printf("error: %s", line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "lost the compositor\n");
            return 1;
        }
        printf("ok\n");
    }
    wl_display_disconnect(display);
    return 0;
}
