#include "window_system_p.h"

#include "wayland_wait_p.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <vector>
#include <wayland-client.h>
#include <xcb/xcb.h>

bool IsWaylandPlatform(const QString& name) {
    return name.startsWith(QLatin1String("wayland"));
}

// Decided once the toolkit has started, never before: asked earlier, it has no platform yet.
bool OnWayland() {
    if (!qGuiApp)
        return false;
    static const bool wayland = IsWaylandPlatform(QGuiApplication::platformName());
    return wayland;
}

namespace x11 {

xcb_connection_t* Connection() {
    if (!qGuiApp)
        return nullptr; // the toolkit has not started: decided once it has
    static xcb_connection_t* const connection = [] {
        auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return native ? native->connection() : nullptr; // none offscreen, none on Wayland
    }();
    return connection;
}

// DISPLAY's screen, read as the toolkit reads it ("host:display.screen").
const xcb_screen_t* Screen() {
    if (!Connection())
        return nullptr;
    static const xcb_screen_t* const screen = []() -> const xcb_screen_t* {
        xcb_connection_t* x11 = Connection();
        char* host = nullptr;
        int display = 0;
        int number = 0;
        if (xcb_parse_display(nullptr, &host, &display, &number))
            std::free(host);
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x11)); it.rem;
             xcb_screen_next(&it), --number)
            if (number == 0)
                return it.data;
        return nullptr;
    }();
    return screen;
}

std::uint8_t RootDepth() {
    const xcb_screen_t* screen = Screen();
    return screen ? screen->root_depth : 0;
}

std::uint32_t WindowOf(const QWindow& window) {
    return static_cast<std::uint32_t>(window.winId());
}

} // namespace x11

namespace wayland {

namespace {

// How long the compositor's answer to the first round trip is waited for.
constexpr std::chrono::milliseconds kAnswerWait{500};

struct Announced {
    std::uint32_t name, version;
    std::string interface;
};

struct Connection {
    TGlobals globals;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr; // kept, for the globals bound later
    std::vector<Announced> announced;
};

void announced(void* data, wl_registry*, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    static_cast<Connection*>(data)->announced.push_back({name, version, interface});
}

void withdrawn(void* data, wl_registry*, std::uint32_t name) {
    std::erase_if(static_cast<Connection*>(data)->announced,
                  [name](const Announced& a) { return a.name == name; });
}

const wl_registry_listener registryListener = {announced, withdrawn};

void syncDone(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener syncListener = {syncDone};

void* bindOn(Connection& c, const wl_interface& interface, std::uint32_t version,
             wl_event_queue* queue) {
    if (!c.registry)
        return nullptr;
    for (const Announced& a : c.announced)
        if (a.interface == interface.name) {
            auto* bound = static_cast<wl_proxy*>(
                wl_registry_bind(c.registry, a.name, &interface, std::min(version, a.version)));
            wl_proxy_set_queue(bound, queue);
            return bound;
        }
    return nullptr;
}

// Opened in place: the registry's listener keeps the connection's address.
void open(Connection& c) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !OnWayland())
        return;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!display)
        return;
    c.queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), c.queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_callback* sync = wl_display_sync(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &registryListener, &c);
    bool synced = false;
    wl_callback_add_listener(sync, &syncListener, &synced);
    // The registry's globals have all come once the compositor answers the sync.
    const auto hasSynced = [&synced] { return synced; };
    const bool answered = waylandwait::AwaitEvent(display, c.queue, hasSynced, kAnswerWait);
    wl_callback_destroy(sync);
    if (!answered) {
        wl_registry_destroy(registry);
        return;
    }
    c.registry = registry;
    // On the toolkit's default queue (null): dispatched with its own events.
    TGlobals& g = c.globals;
    g.display = display;
    g.compositor = static_cast<wl_compositor*>(bindOn(c, wl_compositor_interface, 4, nullptr));
    if (g.compositor && wl_proxy_get_version(reinterpret_cast<wl_proxy*>(g.compositor)) < 4) {
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(g.compositor)); // no buffer damage before 4
        g.compositor = nullptr;
    }
    g.subcompositor =
        static_cast<wl_subcompositor*>(bindOn(c, wl_subcompositor_interface, 1, nullptr));
    g.shm = static_cast<wl_shm*>(bindOn(c, wl_shm_interface, 1, nullptr));
}

Connection& connection() {
    static Connection c;
    if (!qGuiApp)
        return c; // the toolkit has not started: opened once it has
    static const bool opened = (open(c), true);
    (void)opened;
    return c;
}

} // namespace

const TGlobals& Globals() {
    return connection().globals;
}

void* Bind(const wl_interface& interface, std::uint32_t version, wl_event_queue* queue) {
    return bindOn(connection(), interface, version, queue);
}

wl_surface* SurfaceOf(QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && OnWayland()
               ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window))
               : nullptr;
}

} // namespace wayland
