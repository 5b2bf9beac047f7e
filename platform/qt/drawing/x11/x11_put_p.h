// Drawn pixels (a tick's hands, the focus mark) sent straight to the window on X11: one request
// per strip on the toolkit's own connection, no shared memory, no completion event, and no widget
// repaint.
#pragma once

#include "pixel_rect.h"

#include <vector>

class QWidget;
class TCanvasPrivate;

namespace x11put {

// Whether the canvas a widget shows can go straight to its window: on an X screen of depth 24,
// at a whole pixel ratio the canvas is at. The caller otherwise shows it the toolkit's way.
bool Serves(const QWidget& widget, const TCanvasPrivate& canvas);
// Puts the drawn parts (logical rectangles, inside the widget's visible part) of the canvas a
// widget shows on the widget's window, which it serves.
void Put(const QWidget& widget, const TCanvasPrivate& canvas, const std::vector<TPixelRect>& drawn);

} // namespace x11put
