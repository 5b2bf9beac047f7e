// Clicks on a Wayland desktop as a person's mouse would, for a compositor run without input
// devices: a virtual pointer (wlr-virtual-pointer-unstable-v1, which sway offers) moved to a
// point of the desktop's layout and clicked there.
//   wl_click X Y LAYOUT_WIDTH LAYOUT_HEIGHT [COUNT]
#include <linux/input-event-codes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "wl_input.h"

// The protocol's two interfaces, written out: the requests used here and those before them.
extern const struct wl_interface zwlr_virtual_pointer_v1_interface;
static const struct wl_interface* create_types[] = {&wl_seat_interface,
                                                    &zwlr_virtual_pointer_v1_interface};
static const struct wl_interface* no_types[5];
static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
};
static const struct wl_interface manager_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, manager_requests, 0, NULL};
static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
const struct wl_interface zwlr_virtual_pointer_v1_interface = {"zwlr_virtual_pointer_v1", 1, 9,
                                                               pointer_requests,          0, NULL};
enum { MOTION_ABSOLUTE = 1, BUTTON = 2, FRAME = 4, DESTROY = 8 };

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: %s X Y LAYOUT_WIDTH LAYOUT_HEIGHT [COUNT]\n", argv[0]);
        return 2;
    }
    const uint32_t x = (uint32_t)atoi(argv[1]), y = (uint32_t)atoi(argv[2]);
    const uint32_t width = (uint32_t)atoi(argv[3]), height = (uint32_t)atoi(argv[4]);
    const int count = argc > 5 ? atoi(argv[5]) : 1;
    struct wl_input input;
    if (wl_input_connect(&input, "wl_click", &manager_interface, 1, "virtual pointer"))
        return 1;
    struct wl_display* display = input.display;
    struct wl_proxy* manager = input.global;
    struct wl_proxy* pointer =
        wl_proxy_marshal_constructor(manager, 0, &zwlr_virtual_pointer_v1_interface, NULL, NULL);
    wl_display_roundtrip(display);
    // The seat has a pointer now: the clients take theirs before it moves.
    pause_ms(300);
    wl_proxy_marshal(pointer, MOTION_ABSOLUTE, now_ms(), x, y, width, height);
    wl_proxy_marshal(pointer, FRAME);
    wl_display_roundtrip(display);
    pause_ms(150);
    for (int i = 0; i < count; ++i) {
        wl_proxy_marshal(pointer, BUTTON, now_ms(), BTN_LEFT, 1);
        wl_proxy_marshal(pointer, FRAME);
        wl_display_flush(display);
        pause_ms(40);
        wl_proxy_marshal(pointer, BUTTON, now_ms(), BTN_LEFT, 0);
        wl_proxy_marshal(pointer, FRAME);
        wl_display_flush(display);
        pause_ms(80);
    }
    wl_display_roundtrip(display);
    pause_ms(200);
    wl_proxy_marshal(pointer, DESTROY);
    wl_proxy_destroy(pointer);
    wl_input_disconnect(&input);
    return 0;
}
