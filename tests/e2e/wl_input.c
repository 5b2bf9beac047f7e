// What the tests' Wayland input tools share (wl_input.h).
#include "wl_input.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

// Binding happens in a registry callback: wl_input_connect stores the wanted interface and version
// in the struct, passes it as listener data, and waits one roundtrip for this handler to fill in
// global before testing it.
static void announced(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    struct wl_input* input = data;
    // The first match is kept. Asked for version 4, an offer of 3 is passed over and one of 5 is
    // bound as 4.
    if (!input->global && strcmp(interface, input->interface->name) == 0 &&
        version >= input->version)
        input->global = wl_registry_bind(registry, name, input->interface, input->version);
}
// Does nothing, but libwayland aborts if an event arrives for a null listener entry.
static void withdrawn(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener listener = {announced, withdrawn};

int wl_input_connect(struct wl_input* input, const char* program,
                     const struct wl_interface* interface, uint32_t version, const char* what) {
    *input = (struct wl_input){.interface = interface, .version = version};
    input->display = wl_display_connect(NULL);
    if (!input->display) {
        fprintf(stderr, "%s: no Wayland display\n", program);
        return 1;
    }
    input->registry = wl_display_get_registry(input->display);
    wl_registry_add_listener(input->registry, &listener, input);
    wl_display_roundtrip(input->display);
    if (!input->global) {
        fprintf(stderr, "%s: the compositor offers no %s\n", program, what);
        return 1;
    }
    return 0;
}

void wl_input_disconnect(struct wl_input* input) {
    wl_proxy_destroy(input->global);
    wl_registry_destroy(input->registry);
    // Disconnecting does not flush requests still buffered, so this roundtrip must come first.
    wl_display_roundtrip(input->display);
    wl_display_disconnect(input->display);
}

void pause_ms(long ms) {
    // Split because nanosleep rejects a billion nanoseconds or more: 1500 ms gives 1 s and
    // 500000000 ns.
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&t, NULL);
}
