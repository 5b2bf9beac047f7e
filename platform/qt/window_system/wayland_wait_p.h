// Waiting for a Wayland compositor's answer with a bound: a compositor that never answers must
// not hold the program up.
#pragma once

#include <chrono>
#include <functional>

struct wl_display;
struct wl_event_queue;

namespace waylandwait {

// Dispatches the queue's events until arrived() holds or the bound has passed; false then, or
// when the connection broke.
bool AwaitEvent(wl_display* display, wl_event_queue* queue, const std::function<bool()>& arrived,
                std::chrono::milliseconds bound);

} // namespace waylandwait
