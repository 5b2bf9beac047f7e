#include "wayland_activation_p.h"
#include "wayland_wait_p.h"
#include "window_system_p.h"

#include "xdg-activation-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <string>
#include <wayland-client.h>

namespace waylandactivation {

namespace {

// How long a compositor's answer is waited for.
constexpr std::chrono::milliseconds kAnswerWait{500};

// The compositor's activation global, on a queue of our own: our round trips dispatch nothing of
// the toolkit's, and its reading thread nothing of ours.
struct Connection {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    xdg_activation_v1* activation = nullptr;
};

Connection& connection() {
    static Connection c = [] {
        Connection found;
        found.display = wayland::Globals().display;
        if (!found.display)
            return found;
        found.queue = wl_display_create_queue(found.display);
        found.activation = static_cast<xdg_activation_v1*>(
            wayland::Bind(xdg_activation_v1_interface, 1, found.queue));
        return found;
    }();
    return c;
}

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    *static_cast<std::string*>(data) = token;
}

const xdg_activation_token_v1_listener tokenListener = {tokenDone};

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
    wl_surface* surface = c.activation ? wayland::SurfaceOf(window) : nullptr;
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
