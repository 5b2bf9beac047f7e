// The least a Wayland clock does a tick, with no toolkit: an xdg-shell toplevel of 151 x 151
// whose picture is drawn again where its hands moved, in the client's memory, once a second just
// after the whole second, and copied where it changed into one of two shared-memory buffers (one is
// taken again only once the compositor has released it), with only the changed rectangles damaged,
// one commit a tick and no frame callback.
//   raw_wayland_clock [--frame-every-commit]: a frame callback asked at every commit (and its
//   answer read, nothing done on it).
#define _GNU_SOURCE
#include "raw_clock.h"

#include <poll.h>
#include <sys/mman.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

enum { raw_bytes = raw_size * raw_size * 4 };

typedef struct {
    struct wl_buffer* buffer;
    uint32_t* pixels;
    int busy;       // committed, not yet released
    raw_rect stale; // where it may differ from the picture
} raw_buffer;

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static struct wl_surface* surface;
static raw_buffer buffers[2];
static raw_clock picture;
static uint32_t shown[raw_size * raw_size]; // as last committed
static int configured, running = 1, frame_every_commit;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    if (strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4); // damage_buffer
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registry_listener = {.global = global,
                                                              .global_remove = global_remove};

static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(base, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {.ping = ping};

static void surface_configure(void* data, struct xdg_surface* xdg_surface, uint32_t serial) {
    (void)data;
    xdg_surface_ack_configure(xdg_surface, serial);
    configured = 1;
}
static const struct xdg_surface_listener xdg_surface_listener = {.configure = surface_configure};

// The toplevel keeps its size whatever the compositor suggests.
static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t w, int32_t h,
                               struct wl_array* s) {
    (void)data, (void)toplevel, (void)w, (void)h, (void)s;
}
static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
    (void)data, (void)toplevel;
    running = 0;
}
static const struct xdg_toplevel_listener toplevel_listener = {.configure = toplevel_configure,
                                                               .close = toplevel_close};

static void release(void* data, struct wl_buffer* buffer) {
    (void)buffer;
    ((raw_buffer*)data)->busy = 0;
}
static const struct wl_buffer_listener buffer_listener = {.release = release};

static void frame_done(void* data, struct wl_callback* callback, uint32_t time) {
    (void)data, (void)time;
    wl_callback_destroy(callback);
}
static const struct wl_callback_listener frame_listener = {.done = frame_done};

// Shows the picture of this moment in a free buffer; false while both are the compositor's.
static int show(void) {
    raw_buffer* b = !buffers[0].busy ? &buffers[0] : !buffers[1].busy ? &buffers[1] : NULL;
    if (!b)
        return 0;
    raw_rect rects[raw_max_rects];
    const raw_rect moved = raw_tick(&picture);
    // The buffer, which holds an older picture, is brought up to this one where either moved
    // since; the surface is damaged where this picture differs from the one last committed.
    for (int i = 0; i < 2; ++i)
        buffers[i].stale = raw_union(buffers[i].stale, moved);
    raw_copy(b->pixels, picture.pixels, b->stale);
    b->stale = (raw_rect){0, 0, 0, 0};
    const int n = raw_diff(shown, &picture, moved, rects);
    if (n == 0)
        return 1;
    for (int i = 0; i < n; ++i)
        raw_copy(shown, picture.pixels, rects[i]);
    wl_surface_attach(surface, b->buffer, 0, 0);
    for (int i = 0; i < n; ++i)
        wl_surface_damage_buffer(surface, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
    if (frame_every_commit)
        wl_callback_add_listener(wl_surface_frame(surface), &frame_listener, NULL);
    wl_surface_commit(surface);
    b->busy = 1;
    return 1;
}

int main(int argc, char** argv) {
    frame_every_commit = argc > 1 && strcmp(argv[1], "--frame-every-commit") == 0;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display)
        raw_die("no Wayland display");
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wm_base)
        raw_die("the compositor lacks wl_compositor 4, wl_shm or xdg_wm_base");
    xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);

    // Both buffers in one pool; what they and `shown` hold differs from the first picture
    // everywhere, which the first commit fills and damages.
    const int fd = memfd_create("raw_wayland_clock", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 2 * raw_bytes) != 0)
        raw_die("no shared memory");
    uint32_t* pixels = mmap(NULL, 2 * raw_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        raw_die("cannot map the shared memory");
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, 2 * raw_bytes);
    for (int i = 0; i < 2; ++i) {
        buffers[i].pixels = pixels + i * raw_size * raw_size;
        buffers[i].buffer = wl_shm_pool_create_buffer(pool, i * raw_bytes, raw_size, raw_size,
                                                      raw_size * 4, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(buffers[i].buffer, &buffer_listener, &buffers[i]);
    }
    wl_shm_pool_destroy(pool);
    close(fd);

    surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xdg_surface = xdg_wm_base_get_xdg_surface(wm_base, surface);
    xdg_surface_add_listener(xdg_surface, &xdg_surface_listener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, NULL);
    xdg_toplevel_set_title(toplevel, "raw wayland clock");
    xdg_toplevel_set_app_id(toplevel, "raw_wayland_clock");
    wl_surface_commit(surface);
    while (!configured)
        if (wl_display_dispatch(display) < 0)
            raw_die("the compositor has gone before configuring the window");
    const int timer = raw_timer();
    int due = !show(); // the first picture

    struct pollfd fds[] = {{wl_display_get_fd(display), POLLIN, 0}, {timer, POLLIN, 0}};
    while (running) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        if (poll(fds, 2, -1) < 0)
            raw_die("poll failed");
        if (fds[0].revents & POLLIN) {
            if (wl_display_read_events(display) < 0)
                return 0; // the compositor has gone
        } else {
            wl_display_cancel_read(display);
        }
        if (fds[0].revents & (POLLERR | POLLHUP))
            return 0;
        if (wl_display_dispatch_pending(display) < 0)
            return 0;
        if (fds[1].revents & POLLIN) {
            raw_timer_read(timer);
            due = 1;
        }
        // A tick that found both buffers taken is shown when one comes back.
        if (due)
            due = !show();
    }
    return 0;
}
