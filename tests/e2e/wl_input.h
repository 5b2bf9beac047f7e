// What the tests' Wayland input tools share: the connection to the compositor, and the one global
// each drives, bound by its interface's name.
#ifndef DIAL_TESTS_WL_INPUT_H
#define DIAL_TESTS_WL_INPUT_H

#include <stdint.h>
#include <wayland-client.h>

struct wl_input {
    struct wl_display* display;
    struct wl_registry* registry;
    const struct wl_interface* interface; // the global asked for
    uint32_t version;
    struct wl_proxy* global; // that global, bound
};

// Connects to the compositor of WAYLAND_DISPLAY and binds its global of that interface, at that
// version where it offers that one or a later one. 0 once bound; else 1, having said on standard
// error, after the program's name, that there is no display or no such global (WHAT names it).
int wl_input_connect(struct wl_input* input, const char* program,
                     const struct wl_interface* interface, uint32_t version, const char* what);
// Lets the global and the registry go and disconnects, once the compositor has had every request.
void wl_input_disconnect(struct wl_input* input);
// A pause between two events, as a person's hand makes.
void pause_ms(long ms);

#endif
