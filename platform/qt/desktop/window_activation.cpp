#include "window_activation_p.h"

#include "window_system_p.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "wayland_activation_p.h"
#endif

namespace windowactivation {

void AskForAttention(QWidget& window) {
    QApplication::alert(&window);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (window.windowHandle())
        waylandactivation::Request(*window.windowHandle());
#endif
}

void ActivateForUser(const QWidget& window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 on the toolkit's own activation passes the user's token on.
    if (OnWayland()) {
        // A token serves one request: taken, it is gone. Without one nothing is asked, which
        // a shell would answer with an alert of its own.
        const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        if (window.windowHandle() && !token.isEmpty())
            waylandactivation::Request(*window.windowHandle(), token.toStdString());
        return;
    }
#endif
    xcb_connection_t* x11 = x11::Connection();
    const xcb_screen_t* screen = x11::Screen();
    if (!x11 || !screen || !window.windowHandle())
        return;
    static const xcb_atom_t activeWindow = [x11] {
        static constexpr char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(x11, xcb_intern_atom(x11, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }();
    if (activeWindow == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = x11::WindowOf(*window.windowHandle());
    message.type = activeWindow;
    message.data.data32[0] = 2; // the source: a direct action of the user
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x11, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x11);
}

} // namespace windowactivation
