// Which window system the toolkit runs on, and what of it the layer uses: asked here alone, each
// fact decided once, at its first call, and told from then on.
#pragma once

#include <QString>
#include <cstdint>

class QWindow;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_shm;
struct wl_subcompositor;
struct wl_surface;
struct xcb_connection_t;
struct xcb_screen_t;

// Whether a platform plugin's name is one of Wayland's ("wayland", "wayland-egl", …).
bool IsWaylandPlatform(const QString& name);
// The toolkit draws on a Wayland compositor.
bool OnWayland();

namespace x11 {

// The toolkit's connection, or none where it is not on X11.
xcb_connection_t* Connection();
// The screen the toolkit opened: DISPLAY's. None without X11.
const xcb_screen_t* Screen();
// That screen's root depth, 0 without X11.
std::uint8_t RootDepth();
// The X window of a toplevel window.
std::uint32_t WindowOf(const QWindow& window);

} // namespace x11

namespace wayland {

// The toolkit's connection, and the globals the layer draws with; all null where it is not on
// Wayland or the compositor lacks them. Bound once, on a queue of our own whose round trip
// dispatches nothing of the toolkit's and is bounded; then handed to the toolkit's queue with
// all that is made from them: their events (buffers released, frames done) are dispatched with
// the toolkit's own, from the message loop.
struct TGlobals {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
};
const TGlobals& Globals();
// Binds one more global of the compositor's, at most at `version`, on `queue` (the caller's own,
// whose events it dispatches itself); null where the compositor has none.
void* Bind(const wl_interface& interface, std::uint32_t version, wl_event_queue* queue);
// The Wayland surface of a toplevel window, once the toolkit has made it.
wl_surface* SurfaceOf(QWindow& window);

} // namespace wayland
