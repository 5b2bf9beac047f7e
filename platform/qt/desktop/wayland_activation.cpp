#include "wayland_activation_p.h"
#include "wayland_wait_p.h"
#include "window_system_p.h"

#include "xdg-activation-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <wayland-client.h>

namespace waylandactivation {

namespace {

// How long a compositor's answer is waited for.
constexpr std::chrono::milliseconds kAnswerWait{500};

// The toolkit's connection, with a queue of our own: our round trips dispatch nothing of the
// toolkit's, and its reading thread nothing of ours.
struct Connection {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    xdg_activation_v1* activation = nullptr;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        static_cast<Connection*>(data)->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {announced, withdrawn};

void syncDone(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener syncListener = {syncDone};

Connection& connection() {
    static Connection c = [] {
        Connection found;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (!native || !OnWayland())
            return found;
        found.display =
            static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
        if (!found.display)
            return found;
        found.queue = wl_display_create_queue(found.display);
        auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(found.display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), found.queue);
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &registryListener, &found);
        // The registry's globals have all come once the compositor answers a sync.
        bool synced = false;
        wl_callback* sync = wl_display_sync(display);
        wl_callback_add_listener(sync, &syncListener, &synced);
        const auto answered = [&synced] { return synced; };
        waylandwait::AwaitEvent(found.display, found.queue, answered, kAnswerWait);
        wl_callback_destroy(sync);
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(display);
        return found;
    }();
    return c;
}

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    *static_cast<std::string*>(data) = token;
}

const xdg_activation_token_v1_listener tokenListener = {tokenDone};

wl_surface* surfaceOf(QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window))
                  : nullptr;
}

// A token for the window itself, with no seat and no input serial: nothing the user did just
// now asks for it (a timer does), so the compositor may well only mark the window.
std::string tokenOf(Connection& c, wl_surface* surface) {
    std::string token;
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(c.activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, &token);
    xdg_activation_token_v1_set_surface(request, surface);
    const std::string appId = QGuiApplication::desktopFileName().toStdString();
    if (!appId.empty())
        xdg_activation_token_v1_set_app_id(request, appId.c_str());
    xdg_activation_token_v1_commit(request);
    const auto given = [&token] { return !token.empty(); };
    waylandwait::AwaitEvent(c.display, c.queue, given, kAnswerWait);
    xdg_activation_token_v1_destroy(request);
    return token;
}
} // namespace

bool Request(QWindow& window, const std::string& given) {
    Connection& c = connection();
    wl_surface* surface = c.activation ? surfaceOf(window) : nullptr;
    if (!surface)
        return false;
    const std::string token = given.empty() ? tokenOf(c, surface) : given;
    if (token.empty())
        return false;
    xdg_activation_v1_activate(c.activation, token.c_str(), surface);
    wl_display_flush(c.display);
    return true;
}

} // namespace waylandactivation
