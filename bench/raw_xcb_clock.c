// The least an X11 clock does a tick, with no toolkit: a 151 x 151 window whose picture is drawn
// again where its hands moved, in the client's memory, once a second just after the whole second,
// and whose changed rectangles alone are sent, as PutImage requests (no shared memory: no
// completion event comes back). Exposures are answered from the picture last sent.
#include "raw_clock.h"

#include <poll.h>
#include <xcb/xcb.h>

static xcb_connection_t* connection;
static xcb_window_t window;
static xcb_gcontext_t gc;
static uint8_t depth;
static raw_clock picture;
static uint32_t shown[raw_size * raw_size], strip[raw_size * raw_size]; // shown: what was sent

// Sends a rectangle of `shown` (cut to it), its rows one after the other.
static void put(raw_rect r) {
    r.w = r.x + r.w > raw_size ? raw_size - r.x : r.w;
    r.h = r.y + r.h > raw_size ? raw_size - r.y : r.h;
    if (r.w <= 0 || r.h <= 0)
        return;
    for (int y = 0; y < r.h; ++y)
        memcpy(strip + y * r.w, shown + (r.y + y) * raw_size + r.x, (size_t)r.w * sizeof *strip);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, (uint16_t)r.w, (uint16_t)r.h,
                  (int16_t)r.x, (int16_t)r.y, 0, depth, (uint32_t)(r.w * r.h * 4),
                  (const uint8_t*)strip);
}

static void tick(void) {
    raw_rect rects[raw_max_rects];
    const int n = raw_diff(shown, &picture, raw_tick(&picture), rects);
    for (int i = 0; i < n; ++i) {
        raw_copy(shown, picture.pixels, rects[i]);
        put(rects[i]);
    }
    xcb_flush(connection);
}

static void set_text(xcb_atom_t property, const char* text, size_t length) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8,
                        (uint32_t)length, text);
}

int main(void) {
    int screen_number;
    connection = xcb_connect(NULL, &screen_number);
    if (xcb_connection_has_error(connection))
        raw_die("cannot open the display");
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screen_number; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    // The picture's pixels are 32-bit words of x8r8g8b8, as the server takes them for a 24-bit
    // screen in the least significant byte first order.
    depth = screen->root_depth;
    int words = 0;
    for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem;
         xcb_format_next(&f))
        words |= f.data->depth == depth && f.data->bits_per_pixel == 32;
    if (!words || depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        raw_die(
            "the screen does not take 24-bit pixels as 32-bit words, least significant byte first");
    // A whole picture fits in one request (its length counted in 4-byte words).
    if (xcb_get_maximum_request_length(connection) < raw_size * raw_size + 6)
        raw_die("the server's requests are too short for a picture");

    window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, raw_size,
                      raw_size, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    static const char title[] = "raw xcb clock", class[] = "raw_xcb_clock\0raw_xcb_clock";
    set_text(XCB_ATOM_WM_NAME, title, sizeof title - 1);
    set_text(XCB_ATOM_WM_CLASS, class, sizeof class);
    gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, NULL);
    raw_tick(&picture);
    memcpy(shown, picture.pixels, sizeof shown);
    const int timer = raw_timer();
    xcb_map_window(connection, window);
    xcb_flush(connection);

    struct pollfd fds[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {timer, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0)
            raw_die("poll failed");
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7f) == XCB_EXPOSE) {
                const xcb_expose_event_t* e = (const xcb_expose_event_t*)event;
                put((raw_rect){e->x, e->y, e->width, e->height});
                xcb_flush(connection);
            }
            free(event);
        }
        if (xcb_connection_has_error(connection))
            return 0; // the server has gone
        if (fds[1].revents & POLLIN) {
            raw_timer_read(timer);
            tick();
        }
    }
}
