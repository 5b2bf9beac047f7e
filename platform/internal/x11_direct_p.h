// The pixels a timer tick drew, sent straight to the window on X11: one request per strip on
// the toolkit's own connection, no shared memory, no completion event, and no widget repaint.
// Also the one window-manager request the toolkit does not make.
#pragma once

#include <QRect>
#include <vector>

class QWidget;
class TCanvasPrivate;

namespace x11direct {

// Whether this is X11; decided once, at the first call.
bool Available();

// Puts the drawn parts (logical rectangles) of the canvas a widget shows on the widget's window.
// False when it cannot now (no X11, the window not exposed, a fractional pixel ratio or one the
// canvas is not yet at, another depth): the caller then shows them the toolkit's way.
bool Put(const QWidget& widget, const TCanvasPrivate& canvas, const std::vector<QRect>& drawn);

// Asks the window manager to activate a window for a direct action of the user made elsewhere
// (a click on the program's notification): an application's own request may be held back by
// focus-stealing prevention, as the user's last action was in another window.
void ActivateForUser(const QWidget& window);

} // namespace x11direct
