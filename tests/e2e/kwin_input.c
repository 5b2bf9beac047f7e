// Clicks and types on a KWin desktop as a person's mouse and keyboard would, for a compositor run
// without input devices: KWin's own fake input (org_kde_kwin_fake_input), which it grants where
// permission checks are off. Its virtual keyboard is refused there, so wtype cannot type.
//   kwin_input click X Y [COUNT]     X, Y in the desktop's logical pixels
//   kwin_input key CODE...           Linux key codes (input-event-codes.h), pressed in turn
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

// The protocol's interface, written out: its requests up to those used here, in their order.
static const struct wl_interface* no_types[3];
static const struct wl_message requests[] = {
    {"authenticate", "ss", no_types},  {"pointer_motion", "ff", no_types},
    {"button", "uu", no_types},        {"axis", "uf", no_types},
    {"touch_down", "2uff", no_types},  {"touch_motion", "2uff", no_types},
    {"touch_up", "2u", no_types},      {"touch_cancel", "2", no_types},
    {"touch_frame", "2", no_types},    {"pointer_motion_absolute", "3ff", no_types},
    {"keyboard_key", "4uu", no_types},
};
static const struct wl_interface fake_input_interface = {
    "org_kde_kwin_fake_input", 4, sizeof requests / sizeof *requests, requests, 0, NULL};
enum { AUTHENTICATE = 0, BUTTON = 2, MOTION_ABSOLUTE = 9, KEYBOARD_KEY = 10 };

static struct wl_proxy* input;

static void announced(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, fake_input_interface.name) == 0 && version >= 4)
        input = wl_registry_bind(registry, name, &fake_input_interface, 4);
}
static void withdrawn(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener listener = {announced, withdrawn};

static void pause_ms(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&t, NULL);
}

// Each event reaches the compositor, and the client under it, before the next one is sent.
static void send_and_wait(struct wl_display* display, long ms) {
    wl_display_roundtrip(display);
    pause_ms(ms);
}

int main(int argc, char** argv) {
    const int click = argc >= 4 && strcmp(argv[1], "click") == 0;
    const int key = argc >= 3 && strcmp(argv[1], "key") == 0;
    if (!click && !key) {
        fprintf(stderr, "usage: %s click X Y [COUNT] | key CODE...\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_input: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!input) {
        fprintf(stderr, "kwin_input: the compositor offers no fake input\n");
        return 1;
    }
    wl_proxy_marshal(input, AUTHENTICATE, "dial tests", "drive the programs under test");
    send_and_wait(display, 100);
    if (click) {
        const int count = argc > 4 ? atoi(argv[4]) : 1;
        wl_proxy_marshal(input, MOTION_ABSOLUTE, wl_fixed_from_int(atoi(argv[2])),
                         wl_fixed_from_int(atoi(argv[3])));
        send_and_wait(display, 150);
        for (int i = 0; i < count; ++i) {
            wl_proxy_marshal(input, BUTTON, BTN_LEFT, 1);
            send_and_wait(display, 40);
            wl_proxy_marshal(input, BUTTON, BTN_LEFT, 0);
            send_and_wait(display, 80);
        }
    } else {
        for (int i = 2; i < argc; ++i) {
            const unsigned code = (unsigned)atoi(argv[i]);
            wl_proxy_marshal(input, KEYBOARD_KEY, code, 1);
            send_and_wait(display, 30);
            wl_proxy_marshal(input, KEYBOARD_KEY, code, 0);
            send_and_wait(display, 60);
        }
    }
    wl_proxy_destroy(input);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
