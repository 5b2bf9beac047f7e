#include "wayland_wait_p.h"

#include <poll.h>
#include <wayland-client.h>

namespace waylandwait {

bool AwaitEvent(wl_display* display, wl_event_queue* queue, const std::function<bool()>& arrived,
                std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    wl_display_flush(display);
    for (;;) {
        if (wl_display_dispatch_queue_pending(display, queue) < 0)
            return false;
        if (arrived())
            return true;
        // Read beside the toolkit's own reading thread, as the library asks of a second reader.
        if (wl_display_prepare_read_queue(display, queue) != 0)
            continue; // events came in meanwhile: dispatch them first
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0)
            return false;
    }
}

} // namespace waylandwait
