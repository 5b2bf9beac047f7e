// The window system's part in bringing a window forward, where the toolkit's own raise and
// activate are not enough.
#pragma once

class QWidget;

namespace windowactivation {

// After the toolkit raised and activated a window: on Wayland before Qt 6.8, whose plugin asks the
// compositor for activation only for a recent input event of the program's own (a timer's alarm
// has none), asks it through xdg-activation. Nothing elsewhere.
void AfterRaise(const QWidget& window);
// Asks the X11 window manager to activate a window for a direct action of the user made elsewhere
// (a click on the program's notification): an application's own request may be held back by
// focus-stealing prevention, as the user's last action was in another window. Nothing elsewhere.
void ActivateForUser(const QWidget& window);

} // namespace windowactivation
