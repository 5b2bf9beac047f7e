// Bringing a window forward on Wayland. A client cannot raise itself there: it asks the
// compositor through xdg-activation, and the compositor decides (it may raise and focus the
// window, or mark it as wanting attention).
#pragma once

#include <string>

class QWindow;

namespace waylandactivation {

// Asks the compositor to activate the window, with the token given (one a user's action earned,
// handed on by the notification server) or else one asked for now, which earns no focus. False
// when this is not Wayland, the compositor does not offer xdg-activation, or the window has no
// surface yet. Built for toolkits whose Wayland plugin does not do it itself (before Qt 6.8).
bool Request(QWindow& window, const std::string& token = {});

} // namespace waylandactivation
