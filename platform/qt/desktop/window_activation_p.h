// The window system's part in bringing a window forward, where the toolkit's own raise and
// activate are not enough.
#pragma once

class QWidget;

namespace windowactivation {

// Asks the desktop to draw the user's attention to a window: the toolkit's alert, and on Wayland
// before Qt 6.8, whose plugin has none, a request through xdg-activation without a token, which
// the compositor answers by marking the window.
void AskForAttention(QWidget& window);
// Asks the window system to activate a window for a direct action of the user made elsewhere
// (a click on the program's notification): an application's own request may be held back by
// focus-stealing prevention, as the user's last action was in another window. On X11 as the
// user's own request; on Wayland before Qt 6.8 with the token the notification server handed on.
void ActivateForUser(const QWidget& window);

} // namespace windowactivation
