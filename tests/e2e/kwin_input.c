// Clicks and types on a KWin desktop as a person's mouse and keyboard would, for a compositor run
// without input devices: KWin's own fake input (org_kde_kwin_fake_input), which it grants where
// permission checks are off. Its virtual keyboard is refused there, so wtype cannot type.
//   kwin_input click X Y [COUNT]     X, Y in the desktop's logical pixels
//   kwin_input key CODE...           Linux key codes (input-event-codes.h), pressed in turn
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "wl_input.h"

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
    struct wl_input connection;
    if (wl_input_connect(&connection, "kwin_input", &fake_input_interface, 4, "fake input"))
        return 1;
    struct wl_display* display = connection.display;
    struct wl_proxy* input = connection.global;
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
    wl_input_disconnect(&connection);
    return 0;
}
